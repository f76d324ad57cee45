#pragma once

#include "printing/sentence.h"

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

inline QString jobRefused(const QString &printer, const QString &serverText)
{
    return asSentence(QStringLiteral("The printer \"%1\" did not take the job: %2").arg(printer, serverText));
}

inline QString listRefused(const QString &serverText)
{
    return asSentence(QStringLiteral("The print server did not list its printers: %1").arg(serverText));
}

inline QString paperUnknown(const QString &printer, const QString &serverText)
{
    return asSentence(
        QStringLiteral("The paper of the printer \"%1\" could not be read: %2").arg(printer, serverText));
}

} // namespace printing
