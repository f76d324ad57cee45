#pragma once

#include <QPoint>
#include <QRect>

// Every position above the forms layer is in twips; this is the one place where they become
// logical pixels (15 twips to the pixel, 1440 twips to the inch).
namespace forms {

inline constexpr int kTwipsPerPixel = 15;
inline constexpr int kTwipsPerInch = 1440;

constexpr int toPixels(int twips)
{
    // Round to nearest, halves away from zero, the same for negative positions.
    return twips >= 0 ? (twips + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-twips + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

constexpr int toTwips(int pixels)
{
    return pixels * kTwipsPerPixel;
}

struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// Place and size convert each on their own, so a control keeps its size in pixels wherever it
// moves (a mark 80 twips tall is 5 pixels at every offset).
inline QRect toPixels(const TwipsRect &r)
{
    return QRect(toPixels(r.left), toPixels(r.top), toPixels(r.width), toPixels(r.height));
}

inline QPoint toPixels(int xTwips, int yTwips)
{
    return QPoint(toPixels(xTwips), toPixels(yTwips));
}

} // namespace forms
