/*
 * Takes the device name from a "name,driver,port" printer entry.
 */
#include "printing/default_printer.h"

namespace printing {

QString deviceNameOfEntry(const QString &entry)
{
    // With no NUL, indexOf gives -1, so left keeps the whole entry.
    const QString text = entry.left(entry.indexOf(QChar::Null));
    return text.section(QLatin1Char(','), 0, 0);
}

} // namespace printing
