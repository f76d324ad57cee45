#pragma once

#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

// Words drawn the way a bitmap screen font draws them: one colour, no smoothing, cropped to their ink.
namespace art {

// Faces from the Debian package fonts-liberation; the drawing refuses to fall back to any other face.
inline constexpr const char *kSerifFace = "Liberation Serif";
inline constexpr const char *kSansFace = "Liberation Sans";

// A face at a pixel size, fully hinted and unsmoothed; `stretch` in percent narrows it.
QFont bitmapFont(const QString &family, int pixelSize, int stretch = 100);

// The text in black on white, cropped to its ink (so the top row is the top of the tallest letter).
QImage inkOf(const QString &text, const QFont &font);

// The text at `pixelSize`, narrowed step by step until its ink is exactly `extent`.
QImage fittedInk(const QString &text, const QString &family, int pixelSize, QSize extent);

} // namespace art
