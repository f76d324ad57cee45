#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

// Pixel-exact helpers: every picture is drawn without smoothing, so shapes are set pixel by pixel
// or as whole-pixel rectangles.
namespace art {

inline const QColor kBlack(0, 0, 0);
inline const QColor kWhite(255, 255, 255);
inline const QColor kSilver(192, 192, 192);
inline const QColor kMidGrey(128, 128, 128);

// An opaque white picture of the given size.
QImage whitePicture(QSize size);

// A fully transparent picture of the given size.
QImage clearPicture(QSize size);

// Fills the rectangle from (x1, y1) to (x2, y2), both corners included.
void fillSpan(QImage &image, int x1, int y1, int x2, int y2, const QColor &color);

// The smallest rectangle holding every pixel that is not white (and not transparent).
QRect inkBox(const QImage &image);

// Copies the ink (the black pixels) of `ink` onto `target` with its top-left corner at `at`.
void stampInk(QImage &target, const QImage &ink, QPoint at);

// The same picture with a colour table (at most 256 colours, transparency kept).
QImage paletted(const QImage &image);

} // namespace art
