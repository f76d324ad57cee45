#pragma once

#include "forms/services.h"

#include <chrono>

namespace printing {

// The printers of the CUPS server the user's CUPS clients use (CUPS_SERVER, client.conf, or the
// local scheduler), asked over a connection of its own for every call. Every call gives up once
// `bound` has passed without an answer, so a server that has stopped answering costs at most
// that long; the failure then says so, apart from a server that cannot be reached at all and a
// printer that is gone.
class CupsPrinterCatalogue final : public forms::PrinterCatalogue
{
public:
    explicit CupsPrinterCatalogue(std::chrono::milliseconds bound);

    forms::Result<forms::PrinterList> printers() override;
    forms::Result<QPageLayout> paper(const QString &printer) override;
    forms::Result<> submit(const QString &printer, const QByteArray &pdf, const QString &title,
                           int copies) override;

private:
    std::chrono::milliseconds bound_;
};

} // namespace printing
