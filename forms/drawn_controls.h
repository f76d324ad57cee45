/*
 * Declares the controls a form paints on its own surface: lines, outline rectangles and text
 * labels, each built from one table row. Form::paintSurface calls paint() for each visible one
 * whose extent meets the area being painted, and of these only labels claim the pointer.
 */
#pragma once

#include "forms/control.h"
#include "forms/control_table.h"

#include <QColor>
#include <QFont>

namespace forms {

class LineControl : public DrawnControl
{
    Q_OBJECT
public:
    LineControl(Form *form, const ControlSpec &spec);

    int x1() const { return rect().left; }
    int y1() const { return rect().top; }
    // A line stores its second point in the rectangle's width and height, so these are
    // coordinates, not sizes.
    int x2() const { return rect().width; }
    int y2() const { return rect().height; }
    void setY1(int twips);
    void setY2(int twips);
    int borderWidth() const { return borderWidth_; }
    void setBorderWidth(int pixels);

    void paint(QPainter &painter) const override;
    bool contains(const QPoint &) const override { return false; }
    QRect extent() const override;

private:
    // In pixels, not twips; it also widens the extent used for repainting.
    int borderWidth_ = 1;
    LineStyle style_;
};

class ShapeControl : public DrawnControl
{
    Q_OBJECT
public:
    ShapeControl(Form *form, const ControlSpec &spec);
    void paint(QPainter &painter) const override;
};

class LabelControl : public DrawnControl
{
    Q_OBJECT
public:
    LabelControl(Form *form, const ControlSpec &spec);

    QString text() const override { return caption_; }
    void setText(const QString &caption) override;
    QFont font() const { return font_; }

    void paint(QPainter &painter) const override;
    bool takesMouse() const override { return true; }

private:
    void fitToCaption();

    QString caption_;
    QFont font_;
    QColor back_;
    QColor fore_;
    Align align_;
    bool autoSize_;
};

} // namespace forms
