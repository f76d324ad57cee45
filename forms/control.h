#pragma once

#include "forms/twips.h"

#include <QObject>
#include <QRect>
#include <QString>

class QPainter;

namespace forms {

class Form;

// A named control on a form. Geometry is in twips in the form's coordinates (or in its
// container's). Every setting takes effect at once, whether the form is shown or hidden.
class Control : public QObject
{
    Q_OBJECT
public:
    Control(Form *form, const QString &name, const TwipsRect &rect, bool visible);

    QString name() const { return objectName(); }
    Form *form() const { return form_; }

    int left() const { return rect_.left; }
    virtual int top() const { return rect_.top; }
    int width() const { return rect_.width; }
    int height() const { return rect_.height; }
    virtual void setTop(int twips);

    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);

    virtual QString text() const { return QString(); }
    virtual void setText(const QString &) {}

protected:
    TwipsRect &rect() { return rect_; }
    const TwipsRect &rect() const { return rect_; }
    virtual void geometryChanged() = 0;
    virtual void visibilityChanged() = 0;
    virtual void enabledChanged() {}

private:
    Form *form_;
    TwipsRect rect_;
    bool visible_;
    bool enabled_ = true;
};

// Lines, shapes and labels: drawn by the form on its own surface, beneath every child widget.
class DrawnControl : public Control
{
    Q_OBJECT
public:
    using Control::Control;
    virtual void paint(QPainter &painter) const = 0;
    // Whether the pointer over this control belongs to it rather than to the form's surface.
    virtual bool takesMouse() const { return false; }
    virtual bool contains(const QPoint &pixel) const;
    // The pixels of the form this control paints when visible.
    virtual QRect extent() const;

protected:
    void geometryChanged() override;
    void visibilityChanged() override;

private:
    // Repaints where the control was and where it is now, not the whole form.
    void repaint();

    QRect painted_;
    bool paintedKnown_ = false;
};

} // namespace forms
