#pragma once

#include "forms/control_table.h"
#include "forms/widget_control.h"

#include <QColor>
#include <QPixmap>

class QPainter;

namespace forms {

// Shows its picture unscaled from its top-left inside corner, clipped to the box.
class PictureBox : public WidgetControl
{
    Q_OBJECT
public:
    PictureBox(Form *form, const ControlSpec &spec, QWidget *parent);

    QPixmap picture() const { return picture_; }
    QColor backColor() const { return back_; }
    Border border() const { return border_; }
    // Pixels of border on each side.
    int borderPixels() const;
    // Paints the box as it shows, from its own top-left corner: its colour, its picture and its
    // border. The screen and the printed page both draw it through here.
    void paint(QPainter &painter) const;
    // On paper the picture goes straight onto the page, once and at its own size.
    void paintOnPaper(QPainter &painter) const override { paint(painter); }

private:
    QPixmap picture_;
    QColor back_;
    Border border_;
};

} // namespace forms
