/*
 * PictureBox shows its picture through a private PictureWidget whose paint event calls back into
 * the box's paint, so the screen and the printed page share one drawing path. The constructor
 * loads the picture from the file path in the spec, when one is given, and attaches the widget
 * under the given parent. paint fills the whole box with the back colour, draws the picture
 * unscaled and clipped to the area inside the border, and draws the border last so the picture
 * never covers it.
 */
#include "forms/picture_box.h"

#include <QPainter>

namespace forms {

namespace {

class PictureWidget final : public QWidget
{
public:
    // Marked opaque because paint fills every pixel of the box with the back colour, so Qt need
    // not clear the background first.
    explicit PictureWidget(const PictureBox *box) : box_(box) { setAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Drawing goes through the box, so the widget shows exactly what the printed page gets.
        box_->paint(p);
    }

private:
    const PictureBox *box_;
};

} // namespace

PictureBox::PictureBox(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      back_(QColor::fromRgb(spec.settings.back)), border_(spec.settings.border)
{
    if (spec.settings.picture)
        picture_ = QPixmap(QString::fromLatin1(spec.settings.picture));
    adopt(new PictureWidget(this), parent);
}

void PictureBox::paint(QPainter &p) const
{
    const QRect all(QPoint(), widget()->size());
    const int b = borderPixels();
    // The border's width comes off each side: a Sunken box of 100 by 40 pixels keeps an inside of
    // 96 by 36 starting at (2, 2).
    const QRect inside = all.adjusted(b, b, -b, -b);
    p.fillRect(all, backColor());
    if (!picture().isNull()) {
        p.save();
        p.setClipRect(inside, Qt::IntersectClip);
        p.drawPixmap(inside.topLeft(), picture());
        p.restore();
    }
    switch (border()) {
    case Border::None:
        break;
    case Border::FlatSingle:
        p.setPen(Qt::black);
        // Shrunk by one because drawRect with a one-pixel pen reaches one pixel past the
        // rectangle; a box 100 wide is outlined from x 0 to x 99.
        p.drawRect(all.adjusted(0, 0, -1, -1));
        break;
    case Border::Sunken: {
        // The default sunken border: a grey then a black edge above and left, a white then a
        // light grey edge below and right; in a box only four pixels tall it is all there is.
        const int r = all.width() - 1;
        // r and btm are the last pixel column and row, so each edge line lies on the box's
        // outermost pixels.
        const int btm = all.height() - 1;
        p.setPen(QColor(128, 128, 128));
        p.drawLine(0, 0, r - 1, 0);
        p.drawLine(0, 0, 0, btm - 1);
        p.setPen(Qt::black);
        p.drawLine(1, 1, r - 2, 1);
        p.drawLine(1, 1, 1, btm - 2);
        p.setPen(Qt::white);
        p.drawLine(0, btm, r, btm);
        p.drawLine(r, 0, r, btm);
        p.setPen(QColor(192, 192, 192));
        p.drawLine(1, btm - 1, r - 1, btm - 1);
        p.drawLine(r - 1, 1, r - 1, btm - 1);
        break;
    }
    }
}

int PictureBox::borderPixels() const
{
    switch (border_) {
    case Border::None:
        return 0;
    case Border::FlatSingle:
        return 1;
    case Border::Sunken:
        return 2;
    }
    // Reached only by a value outside the three listed, which gets no border.
    return 0;
}

} // namespace forms
