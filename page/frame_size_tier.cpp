/*
 * Turns a screen width in pixels into one of four frame sizes, and pulls the number a read-out
 * text starts with, such as the resolution box's.
 */
#include "page/frame_size_tier.h"

#include <QString>

// A width of 1366 falls in the third range and gets 18400 by 13100 twips; 1023, or a NaN that
// fails every comparison, gets nothing.
std::optional<FrameSize> frameSizeTier(double w)
{
    // Each range is tested on its own, widest first.
    if (w >= 1600)
        return FrameSize{.widthTwips = 24000, .heightTwips = 17500};
    if (w >= 1400 && w < 1600)
        return FrameSize{.widthTwips = 21000, .heightTwips = 15250};
    if (w >= 1280 && w < 1400)
        return FrameSize{.widthTwips = 18400, .heightTwips = 13100};
    if (w >= 1024 && w < 1280)
        return FrameSize{.widthTwips = 15400, .heightTwips = 11100};
    return std::nullopt;
}

double leadingNumber(QStringView text)
{
    QString number;
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
        // Blanks are skipped anywhere, not only in front, so "12 80" reads as 1280, while a second
        // point or a sign after the first character ends the number.
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t'))
            continue;
        if (c.isDigit() && c.unicode() < 128) {
            number += c;
            digits = true;
        } else if (c == QLatin1Char('.') && !point) {
            number += c;
            point = true;
        } else if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && number.isEmpty()) {
            number += c;
        } else {
            break;
        }
    }
    return digits ? number.toDouble() : 0.0;
}
