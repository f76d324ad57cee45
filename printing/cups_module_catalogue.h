#pragma once

#include "forms/services.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace printing {

// Runs `work` on a thread of its own while this thread waits in an event loop that repaints the
// windows but holds back the user's input, under a busy cursor. False when `limit` passed before
// the work was done: the caller then goes on without it, and the work finishes unseen.
bool waitForWork(std::chrono::milliseconds limit, std::function<void()> work);

// The CUPS print server for the program: the CUPS code lives in a module (libtallyver_cups.so)
// opened on the first call, so the program starts without libcups. Every call runs off the GUI
// thread and ends within about `bound` with an answer or "The print server does not answer.".
class CupsModuleCatalogue final : public forms::PrinterCatalogue
{
public:
    // How long a call may wait for the server: the user hears of it within 30 s.
    static constexpr std::chrono::milliseconds kBound{25000};
    // What the wait adds to the module's own bound before it stops waiting for it.
    static constexpr std::chrono::milliseconds kGrace{2000};

    explicit CupsModuleCatalogue(QString modulePath = defaultModulePath(),
                                 std::chrono::milliseconds bound = kBound);

    // The module next to the program, else where this build tree made it.
    static QString defaultModulePath();

    forms::Result<forms::PrinterList> printers() override;
    forms::Result<QPageLayout> paper(const QString &printer) override;
    forms::Result<> submit(const QString &printer, const QByteArray &pdf, const QString &title,
                           int copies) override;

private:
    template <class T> forms::Result<T> call(std::function<forms::Result<T>(forms::PrinterCatalogue &)> work);
    // The module's catalogue, opened on first use; null with `loadFailure_` set when it cannot be.
    std::shared_ptr<forms::PrinterCatalogue> server();

    QString modulePath_;
    std::chrono::milliseconds bound_;
    std::shared_ptr<forms::PrinterCatalogue> server_;
    QString loadFailure_;
};

} // namespace printing
