#include "page/frame_size_tier.h"

#include <QString>

std::optional<FrameSize> frameSizeTier(double w)
{
    // Each range is tested on its own, widest first.
    if (w >= 1600)
        return FrameSize{17500, 24000};
    if (w >= 1400 && w < 1600)
        return FrameSize{15250, 21000};
    if (w >= 1280 && w < 1400)
        return FrameSize{13100, 18400};
    if (w >= 1024 && w < 1280)
        return FrameSize{11100, 15400};
    return std::nullopt;
}

double leadingNumber(QStringView text)
{
    QString number;
    bool digits = false;
    bool point = false;
    for (const QChar c : text) {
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
