#pragma once

#include <QString>

// The default printer as the user's printer entry names it: "name,driver,port", or ",,," when
// there is no default.
namespace printing {

// The device name in a printer entry: the text up to its first NUL, up to its first comma.
QString deviceNameOfEntry(const QString &entry);

} // namespace printing
