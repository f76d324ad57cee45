/*
 * Renders text as hard-edged black ink. bitmapFont sets up an unsmoothed, fully hinted face and
 * aborts if that face is not the one matched. inkOf draws on a roomy white canvas and crops to the
 * inked pixels. fittedInk repeats inkOf at narrower stretches until the crop has the required
 * size.
 */
#include "ink_text.h"

#include "pixels.h"

#include <QFontInfo>
#include <QPainter>

namespace art {

QFont bitmapFont(const QString &family, int pixelSize, int stretch)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setStretch(stretch);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoFontMerging));
    // Full hinting snaps stems and the cap line to whole pixels, as a screen font has them.
    font.setHintingPreference(QFont::PreferFullHinting);
    // QFontInfo reports the face actually matched; any other family means a substitute, and the
    // program ends.
    if (QFontInfo(font).family() != family)
        qFatal("The face \"%s\" is missing (Debian package fonts-liberation)", qPrintable(family));
    return font;
}

QImage inkOf(const QString &text, const QFont &font)
{
    const int margin = font.pixelSize();
    // The canvas has a margin the size of the font on each side, with the baseline two margins
    // down. Eleven pixels and five characters give a canvas of 77 by 33.
    QImage canvas = whitePicture(QSize(margin * (text.size() + 2), margin * 3));
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(kBlack);
    painter.drawText(margin, margin * 2, text);
    painter.end();
    return canvas.copy(inkBox(canvas));
}

QImage fittedInk(const QString &text, const QString &family, int pixelSize, QSize extent)
{
    // Stretches run from 100 down to 60 percent; the first exact size match wins.
    for (int stretch = 100; stretch >= 60; --stretch) {
        QImage ink = inkOf(text, bitmapFont(family, pixelSize, stretch));
        if (ink.size() == extent)
            return ink;
    }
    qFatal("\"%s\" in %s at %d px never fills %d x %d pixels", qPrintable(text), qPrintable(family),
           pixelSize, extent.width(), extent.height());
}

} // namespace art
