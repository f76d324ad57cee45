#pragma once

#include <QString>

namespace printing {

// Text the user reads as one sentence: trimmed, and ending with exactly one full stop unless it
// already ends with an exclamation or a question mark. A print server's own words often end
// without one.
inline QString asSentence(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('!')) || text.endsWith(QLatin1Char('?')))
        return text;
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.trimmed() + QLatin1Char('.');
}

} // namespace printing
