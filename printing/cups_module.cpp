// The CUPS module: the program opens it on its first call to the print server, so that neither
// libcups nor anything it pulls in is loaded while the program starts.
#include "printing/cups_printer_catalogue.h"

extern "C" Q_DECL_EXPORT forms::PrinterCatalogue *tallyverCupsPrinterCatalogue(qint64 boundMs)
{
    return new printing::CupsPrinterCatalogue(std::chrono::milliseconds(boundMs));
}
