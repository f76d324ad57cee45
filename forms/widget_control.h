#pragma once

#include "forms/control.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QPainter;

namespace forms {

// A control that is a child widget of its form (or of a picture box it lies in): picture and
// text boxes, buttons, the slider and scroll bars. Child widgets lie above whatever the form
// draws; of two overlapping ones, the first in the form's table lies on top.
class WidgetControl : public Control
{
    Q_OBJECT
public:
    WidgetControl(Form *form, const QString &name, const TwipsRect &rect, bool visible);
    QWidget *widget() const { return widget_; }
    // A control inside a picture box counts from the box's inside corner, past its border.
    void setOrigin(const QPoint &pixels);

    // Paints the control onto paper as it shows, from its own top-left corner. By default the
    // widget is recorded as a picture of vectors first, since Qt would draw a widget onto a
    // printing device through a bitmap of it.
    virtual void paintOnPaper(QPainter &painter) const;

protected:
    // A control's events (a click, a pointer move, a changed value) run as handlers of the
    // forms, so a timer never ticks inside one and nothing runs once the program has ended.
    void raiseEvent(const std::function<void()> &event);

    // Called once by each subclass's constructor with its freshly made widget.
    void adopt(QWidget *widget, QWidget *parent);
    void geometryChanged() override;
    void visibilityChanged() override;
    void enabledChanged() override;

private:
    QPointer<QWidget> widget_;
    QPoint origin_;
};

} // namespace forms
