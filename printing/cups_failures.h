#pragma once

#include <QString>

// What the user is told when the print server fails, one whole sentence each. Shared by the CUPS
// module and the program side that loads it, so both say the same.
namespace printing {

inline QString serverUnreachable()
{
    return QStringLiteral("The print server cannot be reached.");
}

inline QString serverSilent()
{
    return QStringLiteral("The print server does not answer.");
}

inline QString printerGone(const QString &printer)
{
    return QStringLiteral("The printer \"%1\" is no longer installed.").arg(printer);
}

// The server's own words end the sentence, with exactly one full stop after them.
inline QString withOneStop(QString text)
{
    text = text.trimmed();
    while (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text.trimmed() + QLatin1Char('.');
}

inline QString jobRefused(const QString &printer, const QString &serverText)
{
    return withOneStop(
        QStringLiteral("The printer \"%1\" did not take the job: %2").arg(printer, serverText));
}

inline QString listRefused(const QString &serverText)
{
    return withOneStop(QStringLiteral("The print server did not list its printers: %1").arg(serverText));
}

inline QString paperUnknown(const QString &printer, const QString &serverText)
{
    return withOneStop(
        QStringLiteral("The paper of the printer \"%1\" could not be read: %2").arg(printer, serverText));
}

} // namespace printing
