/*
 * Keeps each control's twips rectangle, visibility and enabled flag, and calls the matching hook
 * only when a setter changes the stored value. Drawn controls answer both of their hooks by having
 * the form repaint the pixels they covered before together with those they cover now.
 */
#include "forms/control.h"

#include "forms/form.h"

namespace forms {

Control::Control(Form *form, const QString &name, const TwipsRect &rect, bool visible)
    : QObject(form), form_(form), rect_(rect), visible_(visible)
{
    setObjectName(name);
}

void Control::setTop(int twips)
{
    if (rect_.top == twips)
        return;
    rect_.top = twips;
    geometryChanged();
}

void Control::setVisible(bool visible)
{
    if (visible_ == visible)
        return;
    visible_ = visible;
    visibilityChanged();
}

void Control::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    enabledChanged();
}

bool DrawnControl::contains(const QPoint &pixel) const
{
    return toPixels(rect()).contains(pixel);
}

QRect DrawnControl::extent() const
{
    return toPixels(rect());
}

void DrawnControl::geometryChanged()
{
    repaint();
}

void DrawnControl::visibilityChanged()
{
    repaint();
}

void DrawnControl::repaint()
{
    const QRect now = extent();
    // Before the first repaint the old extent is unknown, so the whole form is updated once.
    if (paintedKnown_)
        form()->update(painted_.united(now));
    else
        form()->update();
    painted_ = now;
    paintedKnown_ = true;
}

} // namespace forms
