#include "forms/fonts.h"

#include <cmath>

namespace forms {

namespace {

bool isScreenFace(const QString &face)
{
    return face == QLatin1String("MS Sans Serif") || face == QLatin1String("Small Fonts");
}

QString substituteFace(const QString &face)
{
    // Both layout faces are narrow sans-serif screen fonts; Liberation Sans (Arial's metrics)
    // keeps every text inside the box the layout gives it.
    if (isScreenFace(face))
        return QStringLiteral("Liberation Sans");
    return face;
}

} // namespace

QFont fontFor(const FontSpec &spec)
{
    QFont font(substituteFace(QString::fromLatin1(spec.face)));
    // Points at 96 logical pixels to the inch, the resolution the twips geometry assumes.
    font.setPixelSize(static_cast<int>(std::lround(spec.points * 96.0 / 72.0)));
    font.setBold(spec.bold);
    font.setStyleHint(QFont::SansSerif);
    // The screen faces run about 6 % narrower than Liberation Sans at the same height: a box
    // sized to its text ("Number of Copies", 84 pixels) holds it only at that width.
    if (isScreenFace(QString::fromLatin1(spec.face)))
        font.setStretch(94);
    return font;
}

} // namespace forms
