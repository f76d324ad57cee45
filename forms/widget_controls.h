#pragma once

#include "forms/control_table.h"
#include "forms/widget_control.h"

class QPainter;
class QPushButton;
class QSlider;
class QScrollBar;

namespace forms {

class CommandButton : public WidgetControl
{
    Q_OBJECT
public:
    CommandButton(Form *form, const ControlSpec &spec, QWidget *parent);
    QString text() const override;
    void setText(const QString &caption) override;

Q_SIGNALS:
    void clicked();

private:
    QPushButton *button_;
};

// The vertical slider: its range runs from the top (Min) to the bottom (Max). Setting the value
// from code moves the thumb and raises no event; the pointer raises mouseMoved and clicked.
class SliderControl : public WidgetControl
{
    Q_OBJECT
public:
    SliderControl(Form *form, const ControlSpec &spec, QWidget *parent);
    int value() const;
    void setValue(int value);
    QSlider *slider() const { return slider_; }
    // On paper the slider is drawn in lines: its groove, its ticks and its thumb where the value
    // puts them (the screen's style draws it from cached bitmaps).
    void paintOnPaper(QPainter &painter) const override;

Q_SIGNALS:
    void mouseMoved();
    void clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QSlider *slider_;
};

// A vertical scroll bar: Min at the top, the up arrow moves towards Min. changed() follows every
// change of the value by the user.
class ScrollBarControl : public WidgetControl
{
    Q_OBJECT
public:
    ScrollBarControl(Form *form, const ControlSpec &spec, QWidget *parent);
    int value() const;
    void setValue(int value);
    QScrollBar *scrollBar() const { return bar_; }

Q_SIGNALS:
    void changed();

private:
    QScrollBar *bar_;
};

} // namespace forms
