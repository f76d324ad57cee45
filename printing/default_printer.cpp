#include "printing/default_printer.h"

#include "forms/services.h"

namespace printing {

QString deviceNameOfEntry(const QString &entry)
{
    const QString text = entry.left(entry.indexOf(QChar::Null));
    return text.section(QLatin1Char(','), 0, 0);
}

QString GetDefaultPrinterName(const forms::PrinterCatalogue &printers)
{
    return deviceNameOfEntry(printers.defaultPrinterEntry());
}

} // namespace printing
