/*
 * Links a Control's twips geometry, visibility and enabled state to one Qt widget: adopt attaches
 * the widget, the change hooks copy later changes onto it, and raiseEvent passes handlers to the
 * application.
 */
#include "forms/widget_control.h"

#include "forms/form.h"
#include "forms/forms_app.h"

#include <QPainter>
#include <QPicture>

namespace forms {

WidgetControl::WidgetControl(Form *form, const QString &name, const TwipsRect &rect, bool visible)
    : Control(form, name, rect, visible)
{
}

void WidgetControl::adopt(QWidget *widget, QWidget *parent)
{
    widget_ = widget;
    widget->setParent(parent);
    widget->setObjectName(name());
    widget->setGeometry(toPixels(rect()));
    widget->setVisible(isVisible());
}

void WidgetControl::setOrigin(const QPoint &pixels)
{
    origin_ = pixels;
    // The origin is added in pixels after the rect is converted: a left of 150 twips (10 pixels)
    // with origin (5, 0) puts the widget at x 15.
    geometryChanged();
}

void WidgetControl::paintOnPaper(QPainter &painter) const
{
    // Recorded as a QPicture first, so lines and text reach the page as vectors instead of as a
    // bitmap of the widget.
    QPicture vectors;
    QPainter recorder(&vectors);
    widget_->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    recorder.end();
    painter.drawPicture(0, 0, vectors);
}

void WidgetControl::raiseEvent(const std::function<void()> &event)
{
    // Handlers run through the application's handle, not directly.
    form()->app().handle(event);
}

void WidgetControl::geometryChanged()
{
    // Each hook does nothing until adopt has set the widget.
    if (widget_)
        widget_->setGeometry(toPixels(rect()).translated(origin_));
}

void WidgetControl::visibilityChanged()
{
    if (widget_)
        widget_->setVisible(isVisible());
}

void WidgetControl::enabledChanged()
{
    if (widget_)
        widget_->setEnabled(isEnabled());
}

} // namespace forms
