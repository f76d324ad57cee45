// The program's side of the CUPS print server without a server: the module opened only on the
// first call, a module that cannot be opened, the bounded wait, and the wording of failures.
#include "printing/cups_failures.h"
#include "printing/cups_module_catalogue.h"

#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTest>
#include <QTimer>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <thread>

using namespace std::chrono_literals;

namespace {

bool libcupsLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        qFatal("cannot read /proc/self/maps");
    return maps.readAll().contains("/libcups.so");
}

// A server that takes no more connections: it listens, never accepts, and its queue of
// connections is full, so a new connection is never completed.
class FullServer
{
public:
    FullServer()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (::bind(listener_, reinterpret_cast<sockaddr *>(&address), length) != 0 ||
            ::listen(listener_, 0) != 0 ||
            ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &length) != 0)
            qFatal("cannot listen on the loopback");
        port_ = ntohs(address.sin_port);
        for (int i = 0; i < 8; ++i) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            ::fcntl(fd, F_SETFL, O_NONBLOCK);
            ::connect(fd, reinterpret_cast<sockaddr *>(&address), length);
            fillers_.append(fd);
        }
    }
    ~FullServer()
    {
        for (int fd : fillers_)
            ::close(fd);
        ::close(listener_);
    }
    FullServer(const FullServer &) = delete;
    FullServer &operator=(const FullServer &) = delete;
    int port() const { return port_; }

private:
    int listener_ = -1;
    int port_ = 0;
    QList<int> fillers_;
};

using Call = std::function<forms::Result<>(forms::PrinterCatalogue &)>;

// Each call of the catalogue, its value dropped: only whether it failed and why matter here.
template <class T> forms::Result<> outcome(const forms::Result<T> &result)
{
    if (result.ok())
        return {};
    return forms::Failure{result.error()};
}

void addCalls()
{
    QTest::addColumn<Call>("call");
    QTest::newRow("printers") << Call([](forms::PrinterCatalogue &c) { return outcome(c.printers()); });
    QTest::newRow("paper") << Call([](forms::PrinterCatalogue &c) { return outcome(c.paper("Alpha")); });
    QTest::newRow("submit") << Call(
        [](forms::PrinterCatalogue &c) { return c.submit("Alpha", "%PDF", "t", 1); });
}

} // namespace

class TestCupsModuleCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void serverTextEndsWithOneStop_data()
    {
        QTest::addColumn<QString>("serverText");
        QTest::addColumn<QString>("message");
        const QString prefix = QStringLiteral("The printer \"Alpha\" did not take the job: ");
        QTest::newRow("no stop") << "Request Entity Too Large" << prefix + "Request Entity Too Large.";
        QTest::newRow("one stop") << "Bad copies value 10000." << prefix + "Bad copies value 10000.";
        QTest::newRow("stops and blanks") << "Busy.. \n" << prefix + "Busy.";
        QTest::newRow("stop inside kept") << "Version 2.4 only" << prefix + "Version 2.4 only.";
    }

    void serverTextEndsWithOneStop()
    {
        QFETCH(QString, serverText);
        QFETCH(QString, message);
        QCOMPARE(printing::jobRefused(QStringLiteral("Alpha"), serverText), message);
    }

    // Start-up must not pay for the print stack: libcups arrives with the first call.
    void libcupsIsLoadedOnlyByTheFirstCall()
    {
        QVERIFY2(qEnvironmentVariable("CUPS_SERVER") == QLatin1String("127.0.0.1:9"),
                 "run through CTest, which points CUPS at a closed port");
        QVERIFY(!libcupsLoaded());
        printing::CupsModuleCatalogue catalogue;
        QVERIFY(!libcupsLoaded());

        QElapsedTimer clock;
        clock.start();
        const forms::Result<forms::PrinterList> list = catalogue.printers();
        QVERIFY(!list.ok());
        QCOMPARE(list.error(), QStringLiteral("The print server cannot be reached."));
        QVERIFY2(clock.elapsed() < 2000, "a refused connection fails at once");
        QVERIFY(libcupsLoaded());
    }

    // Nothing listens on the port: every call says so at once, through the real module.
    void unreachableServerFailsEveryCall_data() { addCalls(); }

    void unreachableServerFailsEveryCall()
    {
        QFETCH(Call, call);
        printing::CupsModuleCatalogue catalogue;
        QElapsedTimer clock;
        clock.start();
        const forms::Result<> result = call(catalogue);
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), QStringLiteral("The print server cannot be reached."));
        QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));
    }

    // The connection itself never completes: the call gives up at its bound.
    void serverThatTakesNoConnectionDoesNotAnswer()
    {
        const FullServer server;
        const QByteArray previous = qgetenv("CUPS_SERVER");
        qputenv("CUPS_SERVER", "127.0.0.1:" + QByteArray::number(server.port()));
        printing::CupsModuleCatalogue catalogue(printing::CupsModuleCatalogue::defaultModulePath(), 1500ms);
        QElapsedTimer clock;
        clock.start();
        const forms::Result<forms::PrinterList> list = catalogue.printers();
        const qint64 waited = clock.elapsed();
        qputenv("CUPS_SERVER", previous);
        QVERIFY(!list.ok());
        QCOMPARE(list.error(), QStringLiteral("The print server does not answer."));
        QVERIFY2(waited >= 1400 && waited < 3000, qPrintable(QString::number(waited)));
    }

    void missingModuleFailsEveryCall_data() { addCalls(); }

    void missingModuleFailsEveryCall()
    {
        QFETCH(Call, call);
        printing::CupsModuleCatalogue catalogue(QStringLiteral("/nonexistent/libtallyver_cups.so"));
        const forms::Result<> result = call(catalogue);
        QVERIFY(!result.ok());
        QVERIFY2(result.error().startsWith(QLatin1String("The printing module could not be loaded: ")),
                 qPrintable(result.error()));
        QVERIFY2(result.error().contains(QLatin1String("/nonexistent/libtallyver_cups.so")),
                 qPrintable(result.error()));
        QVERIFY(result.error().endsWith(QLatin1Char('.')));
        QVERIFY(!result.error().endsWith(QLatin1String("..")));
    }

    void workDoneInTimeIsSeen()
    {
        int value = 0;
        QVERIFY(printing::waitForWork(5s, [&value] { value = 42; }));
        QCOMPARE(value, 42);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    }

    // Work that overruns its limit is left behind: the wait ends at the limit, under a busy
    // cursor while it lasts, with the event loop turning all along.
    void overrunningWorkIsLeftAtTheLimit()
    {
        std::atomic<bool> release = false;
        std::atomic<bool> finished = false;
        int ticks = 0;
        Qt::CursorShape cursorDuringWait = Qt::ArrowCursor;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&] {
            ++ticks;
            if (const QCursor *cursor = QGuiApplication::overrideCursor())
                cursorDuringWait = cursor->shape();
        });
        ticker.start(50);

        QElapsedTimer clock;
        clock.start();
        const bool done = printing::waitForWork(600ms, [&] {
            while (!release)
                std::this_thread::sleep_for(10ms);
            finished = true;
        });
        const qint64 waited = clock.elapsed();
        ticker.stop();

        QVERIFY(!done);
        QVERIFY2(waited >= 590 && waited < 1500, qPrintable(QString::number(waited)));
        QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
        QCOMPARE(cursorDuringWait, Qt::WaitCursor);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // The worker ends later, after its wait is gone; nothing of the wait may be touched.
        release = true;
        QTRY_VERIFY(finished.load());
        QTest::qWait(50);
    }
};

QTEST_MAIN(TestCupsModuleCatalogue)
#include "tst_cups_module_catalogue.moc"
