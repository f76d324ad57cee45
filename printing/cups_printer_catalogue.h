#pragma once

#include "forms/services.h"

#include <chrono>
#include <memory>

namespace printing {

// The printers of the CUPS server the user's CUPS clients use (CUPS_SERVER, client.conf, or the
// local scheduler). One connection is kept open from call to call, and the printer a paper query
// looked up serves the job that follows it; both are dropped on any failure. Every call gives up
// once `bound` has passed without an answer, so a server that has stopped answering costs at most
// that long; the failure then says so, apart from a server that cannot be reached at all and a
// printer that is gone. Calls may come from any thread.
class CupsPrinterCatalogue final : public forms::PrinterCatalogue
{
public:
    explicit CupsPrinterCatalogue(std::chrono::milliseconds bound);
    ~CupsPrinterCatalogue() override;
    CupsPrinterCatalogue(const CupsPrinterCatalogue &) = delete;
    CupsPrinterCatalogue &operator=(const CupsPrinterCatalogue &) = delete;

    forms::Result<forms::PrinterList> printers() override;
    forms::Result<QPageLayout> paper(const QString &printer) override;
    forms::Result<> submit(const QString &printer, const QByteArray &pdf, const QString &title,
                           int copies) override;

    // What is kept between calls: the open connection and the printer last looked up.
    struct Kept;

private:
    std::chrono::milliseconds bound_;
    std::unique_ptr<Kept> kept_;
};

} // namespace printing
