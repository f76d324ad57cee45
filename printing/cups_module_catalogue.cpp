/*
 * Gives the program the CUPS print server through a module opened on first use, with each call run
 * on a thread of its own and bounded in time. server() loads the module once and keeps its
 * catalogue, or the failure sentence when loading fails. Each public call goes through call(),
 * which hands the work to waitForWork. A detached thread runs the work while the caller waits in
 * an event loop until the work ends or the bound plus kGrace passes.
 */
#include "printing/cups_module_catalogue.h"

#include "printing/cups_failures.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLibrary>
#include <QTimer>

#include <mutex>
#include <thread>

namespace printing {

namespace {

constexpr const char *kModuleFile = "libtallyver_cups.so";
constexpr const char *kFactory = "tallyverCupsPrinterCatalogue";
using Factory = forms::PrinterCatalogue *(*)(qint64 boundMs);

// What the waiting thread and the worker share: the worker may outlive the wait.
struct WorkState
{
    std::mutex mutex;
    bool done = false;
    QEventLoop *loop = nullptr; // the waiting loop, while it waits
};

class BusyCursor
{
public:
    // Only a QGuiApplication has an override cursor; in a core-only process the wait runs with no
    // cursor change.
    BusyCursor() : shown_(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr)
    {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
    }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;

private:
    bool shown_;
};

// Words the loader's reason as a sentence of ours.
QString moduleFailure(const QString &reason)
{
    return asSentence(QStringLiteral("The printing module could not be loaded: %1").arg(reason));
}

} // namespace

bool waitForWork(std::chrono::milliseconds limit, std::function<void()> work)
{
    // Shared rather than on the stack, because the detached worker may still touch it after this
    // function has returned.
    auto state = std::make_shared<WorkState>();
    QEventLoop loop;
    state->loop = &loop;
    std::thread([state, work = std::move(work)] {
        work();
        const std::lock_guard lock(state->mutex);
        state->done = true;
        if (state->loop)
            QMetaObject::invokeMethod(state->loop, &QEventLoop::quit, Qt::QueuedConnection);
    }).detach();

    QTimer::singleShot(limit, &loop, &QEventLoop::quit);
    {
        const BusyCursor busy;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const std::lock_guard lock(state->mutex);
    // Cleared under the lock, so a worker that finishes later sees null and posts no quit to the
    // loop that is about to be destroyed.
    state->loop = nullptr;
    return state->done;
}

CupsModuleCatalogue::CupsModuleCatalogue(QString modulePath, std::chrono::milliseconds bound)
    : modulePath_(std::move(modulePath)), bound_(bound)
{
}

QString CupsModuleCatalogue::defaultModulePath()
{
    const QString beside =
        QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kModuleFile);
    if (QFileInfo::exists(beside))
        return beside;
    return QStringLiteral(TALLYVER_CUPS_MODULE_BUILT);
}

std::shared_ptr<forms::PrinterCatalogue> CupsModuleCatalogue::server()
{
    // A failed load is remembered: later calls return null at once with the same loadFailure_
    // rather than trying again.
    if (server_ || !loadFailure_.isEmpty())
        return server_;
    // Never unloaded: a call that outlived its wait may still be running in it.
    QLibrary module(modulePath_);
    if (!module.load()) {
        loadFailure_ = moduleFailure(module.errorString());
        return nullptr;
    }
    const auto factory = reinterpret_cast<Factory>(module.resolve(kFactory));
    if (!factory) {
        loadFailure_ = moduleFailure(module.errorString());
        return nullptr;
    }
    server_.reset(factory(bound_.count()));
    return server_;
}

template <class T>
forms::Result<T> CupsModuleCatalogue::call(std::function<forms::Result<T>(forms::PrinterCatalogue &)> work)
{
    const std::shared_ptr<forms::PrinterCatalogue> catalogue = server();
    if (!catalogue)
        return forms::Failure{loadFailure_};
    // Read only once the worker is done; a worker left behind keeps it alive by itself.
    auto result = std::make_shared<std::optional<forms::Result<T>>>();
    // With the default bound of 25000 ms the wait lasts at most 27000 ms. The module's connection
    // gives up at 25000 ms, so the 2000 ms of kGrace leave room for its own answer to arrive
    // first.
    if (!waitForWork(bound_ + kGrace, [result, catalogue, work] { result->emplace(work(*catalogue)); }))
        return forms::Failure{serverSilent()};
    // waitForWork returns true only after the worker has set done, and the worker emplaces the
    // result before that, so the result is present here.
    return std::move(**result);
}

forms::Result<forms::PrinterList> CupsModuleCatalogue::printers()
{
    return call<forms::PrinterList>([](forms::PrinterCatalogue &server) { return server.printers(); });
}

forms::Result<QPageLayout> CupsModuleCatalogue::paper(const QString &printer)
{
    return call<QPageLayout>([printer](forms::PrinterCatalogue &server) { return server.paper(printer); });
}

forms::Result<> CupsModuleCatalogue::submit(const QString &printer, const QByteArray &pdf,
                                            const QString &title, int copies)
{
    return call<void>([printer, pdf, title, copies](forms::PrinterCatalogue &server) {
        return server.submit(printer, pdf, title, copies);
    });
}

} // namespace printing
