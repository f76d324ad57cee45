/*
 * Paints lines, outline rectangles and labels in pixels converted from their twips geometry, and
 * keeps each control's repaint extent in step with what it paints. Every setter that changes
 * geometry, pen width or caption ends in geometryChanged(), which repaints the old and new
 * extents.
 */
#include "forms/drawn_controls.h"

#include "forms/form.h"

#include <QFontMetrics>
#include <QPainter>

namespace forms {

LineControl::LineControl(Form *form, const ControlSpec &spec)
    : DrawnControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      style_(spec.settings.lineStyle)
{
}

void LineControl::setY1(int twips)
{
    if (rect().top == twips)
        return;
    rect().top = twips;
    geometryChanged();
}

void LineControl::setY2(int twips)
{
    if (rect().height == twips)
        return;
    // Y2 lives in the height field, so the end point moves without touching the width field that
    // holds X2.
    rect().height = twips;
    geometryChanged();
}

void LineControl::setBorderWidth(int pixels)
{
    if (borderWidth_ == pixels)
        return;
    borderWidth_ = pixels;
    geometryChanged();
}

QRect LineControl::extent() const
{
    const QPoint a = toPixels(x1(), y1());
    const QPoint b = toPixels(x2(), y2());
    // The area reaches a pen's width past the line on every side, and one pixel more to the right
    // and below; a 1-pixel line from (10,5) to (20,5) gives the rectangle from (9,4) to (22,7).
    return QRect(a, b).normalized().adjusted(-borderWidth_, -borderWidth_, borderWidth_ + 1,
                                             borderWidth_ + 1);
}

void LineControl::paint(QPainter &painter) const
{
    QPen pen(Qt::black);
    pen.setWidth(borderWidth_);
    pen.setCapStyle(Qt::FlatCap);
    pen.setStyle(style_ == LineStyle::DashDot ? Qt::DashDotLine : Qt::SolidLine);
    painter.setPen(pen);
    // A line runs from its first point up to, not onto, its last, like a pen moved to a point
    // and drawn to the next; a pixel's centre lies half a pixel in, so a 1-pixel line fills
    // exactly its row or column, a 2-pixel line that row or column and the one before it.
    QPoint a = toPixels(x1(), y1());
    QPoint b = toPixels(x2(), y2());
    // Only horizontal and vertical lines are trimmed: one from x 10 to x 20 ends at x 19 instead.
    if (a.y() == b.y() && a.x() != b.x())
        b.rx() -= a.x() < b.x() ? 1 : -1;
    else if (a.x() == b.x() && a.y() != b.y())
        b.ry() -= a.y() < b.y() ? 1 : -1;
    const double centre = borderWidth_ % 2 ? 0.5 : 0.0;
    painter.drawLine(QPointF(a) + QPointF(centre, centre), QPointF(b) + QPointF(centre, centre));
}

ShapeControl::ShapeControl(Form *form, const ControlSpec &spec)
    : DrawnControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible)
{
}

void ShapeControl::paint(QPainter &painter) const
{
    const QRect r = toPixels(rect());
    QPen pen(Qt::black);
    pen.setWidth(1);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Pulling each edge in by half a pixel runs the 1-pixel outline through the centres of r's
    // outermost pixels, so it stays inside r.
    painter.drawRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5));
}

LabelControl::LabelControl(Form *form, const ControlSpec &spec)
    : DrawnControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      caption_(QString::fromUtf8(spec.settings.text)), font_(fontFor(spec.settings.font)),
      back_(QColor::fromRgb(spec.settings.back)), fore_(QColor::fromRgb(spec.settings.fore)),
      align_(spec.settings.align), autoSize_(spec.settings.autoSize)
{
    fitToCaption();
}

void LabelControl::setText(const QString &caption)
{
    if (caption_ == caption)
        return;
    caption_ = caption;
    fitToCaption();
    // The width is refitted first so that the repaint covers both the old and the new caption
    // width.
    geometryChanged();
}

void LabelControl::fitToCaption()
{
    if (autoSize_)
        rect().width = toTwips(QFontMetrics(font_).horizontalAdvance(caption_));
}

void LabelControl::paint(QPainter &painter) const
{
    const QRect r = toPixels(rect());
    painter.fillRect(r, back_);
    painter.setPen(fore_);
    painter.setFont(font_);
    int flags = Qt::AlignTop | (autoSize_ ? 0 : Qt::TextWordWrap);
    flags |= align_ == Align::Center  ? Qt::AlignHCenter
             : align_ == Align::Right ? Qt::AlignRight
                                      : Qt::AlignLeft;
    // The clip keeps long text inside the label's rectangle, and save/restore stops it from
    // limiting controls painted afterwards.
    painter.save();
    painter.setClipRect(r, Qt::IntersectClip);
    painter.drawText(r, flags, caption_);
    painter.restore();
}

} // namespace forms
