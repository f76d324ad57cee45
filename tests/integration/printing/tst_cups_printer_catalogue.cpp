// The CUPS print server on the private test server: its printers and default, each queue's
// paper, jobs that arrive whole, and the failures a user must be told apart: a printer that is
// gone, a queue that refuses jobs, a server that has stopped answering.
#include "../cups/cups_spool.h"
#include "printing/cups_module_catalogue.h"
#include "printing/cups_printer_catalogue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

using namespace std::chrono_literals;

namespace {

// How long the calls here may wait for the stopped server.
constexpr auto kTestBound = 2000ms;

// CUPS keeps sizes and margins in hundredths of a millimetre: what a PPD gives in points comes
// back within one of them.
constexpr double kHundredthMm = 72.0 / 2540.0;

// The CUPS administration tools live in /usr/sbin on Debian, outside a normal user's PATH.
bool runAdmin(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool).isEmpty()
                                ? QStandardPaths::findExecutable(tool, {"/usr/sbin", "/sbin"})
                                : QStandardPaths::findExecutable(tool);
    // The private server takes administration only through its local socket, where it knows who
    // is asking.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"),
               qEnvironmentVariable("TALLYVER_CUPS_DIR") + QStringLiteral("/cupsd.sock"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        qWarning("%s %s: %s", qPrintable(tool), qPrintable(arguments.join(' ')),
                 process.readAllStandardError().constData());
        return false;
    }
    return true;
}

// A PPD for a queue whose one paper is `size` (in points) with that printable area
// ("llx lly urx ury", from the sheet's lower left corner, in points).
QByteArray ppd(const QByteArray &name, QSize size, const QByteArray &imageableArea)
{
    const QByteArray dims = QByteArray::number(size.width()) + ' ' + QByteArray::number(size.height());
    return "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
           "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n"
           "*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n*ModelName: \"Test " +
           name + "\"\n*ShortNickName: \"Test " + name + "\"\n*NickName: \"Test " + name +
           "\"\n*PSVersion: \"(3010.000) 0\"\n*LanguageLevel: \"3\"\n*ColorDevice: False\n"
           "*DefaultColorSpace: Gray\n*FileSystem: False\n*Throughput: \"1\"\n"
           "*LandscapeOrientation: Plus90\n*TTRasterizer: Type42\n"
           "*OpenUI *PageSize: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n*DefaultPageSize: " +
           name + "\n*PageSize " + name + ": \"<</PageSize[" + dims +
           "]>>setpagedevice\"\n*CloseUI: *PageSize\n"
           "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n*DefaultPageRegion: " +
           name + "\n*PageRegion " + name + ": \"<</PageSize[" + dims +
           "]>>setpagedevice\"\n*CloseUI: *PageRegion\n*DefaultImageableArea: " + name + "\n*ImageableArea " +
           name + ": \"" + imageableArea + "\"\n*DefaultPaperDimension: " + name + "\n*PaperDimension " +
           name + ": \"" + dims + "\"\n";
}

struct PpdQueue
{
    const char *queue;
    const char *paper;
    QSize size;
    const char *imageableArea;
    const char *orientation; // orientation-requested-default, or null
};

// Letter and A4 with uneven margins, so that a margin taken from the wrong edge shows.
const PpdQueue kPpdQueues[] = {
    {"CatLetter", "Letter", {612, 792}, "18 36 600 750", nullptr},
    {"CatA4", "A4", {595, 842}, "10 20 580 830", nullptr},
    {"CatLandscape", "Letter", {612, 792}, "18 36 600 750", "4"},
};

// Stops the private cupsd (SIGSTOP) while it lives, as a server that no longer answers.
class StoppedServer
{
public:
    explicit StoppedServer(const CupsSpool &spool)
    {
        QFile file(spool.dir() + QStringLiteral("/cupsd.pid"));
        if (file.open(QIODevice::ReadOnly))
            pid_ = file.readAll().trimmed().toInt();
        if (pid_ > 0 && ::kill(pid_, SIGSTOP) != 0)
            pid_ = 0;
    }
    ~StoppedServer()
    {
        if (pid_ > 0)
            ::kill(pid_, SIGCONT);
    }
    StoppedServer(const StoppedServer &) = delete;
    StoppedServer &operator=(const StoppedServer &) = delete;
    bool isStopped() const { return pid_ > 0; }

private:
    pid_t pid_ = 0;
};

using Call = std::function<forms::Result<>(forms::PrinterCatalogue &)>;

template <class T> forms::Result<> outcome(const forms::Result<T> &result)
{
    if (result.ok())
        return {};
    return forms::Failure{result.error()};
}

void addCalls(const QString &printer, bool withList = true)
{
    QTest::addColumn<Call>("call");
    if (withList)
        QTest::newRow("printers") << Call([](forms::PrinterCatalogue &c) { return outcome(c.printers()); });
    QTest::newRow("paper") << Call(
        [printer](forms::PrinterCatalogue &c) { return outcome(c.paper(printer)); });
    QTest::newRow("submit") << Call([printer](forms::PrinterCatalogue &c) {
        return c.submit(printer, "%PDF-1.4\n%%EOF\n", "Stopped", 1);
    });
}

QByteArray randomPdf(qsizetype bytes)
{
    QByteArray out = "%PDF-1.4\n";
    out.resize(bytes);
    for (qsizetype i = 9; i < bytes; ++i)
        out[i] = char(QRandomGenerator::global()->bounded(256));
    return out + "\n%%EOF\n";
}

} // namespace

class TestCupsPrinterCatalogue : public QObject
{
    Q_OBJECT

    CupsSpool spool_;
    QTemporaryDir ppds_;

    QString lpoptionsPath() const { return QDir::homePath() + QStringLiteral("/.cups/lpoptions"); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(spool_.isValid(), "run through CTest: the CupsServer fixture sets TALLYVER_CUPS_DIR");
        QVERIFY(ppds_.isValid());
        for (const PpdQueue &q : kPpdQueues) {
            const QString path = ppds_.filePath(QString::fromLatin1(q.queue) + QStringLiteral(".ppd"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ppd(q.paper, q.size, q.imageableArea));
            file.close();
            QStringList args = {"-p", q.queue, "-E", "-v", QStringLiteral("tallyver-spool:/") + q.queue,
                                "-P", path};
            if (q.orientation)
                args << "-o" << QStringLiteral("orientation-requested-default=") + q.orientation;
            QVERIFY(runAdmin("lpadmin", args));
        }
    }

    void cleanupTestCase()
    {
        for (const PpdQueue &q : kPpdQueues)
            spool_.removeQueue(QString::fromLatin1(q.queue));
        QFile::remove(lpoptionsPath());
    }

    void listsThePrintersWithTheDefault_data()
    {
        QTest::addColumn<QByteArray>("lpoptions");
        QTest::addColumn<QString>("defaultEntry");
        QTest::newRow("server's default") << QByteArray() << "Beta,Local Raw Printer,cups";
        QTest::newRow("user's lpoptions before the server's")
            << QByteArray("Default Gamma\n") << "Gamma,Local Raw Printer,cups";
        QTest::newRow("user's default instance names its printer")
            << QByteArray("Default Alpha/duplex\n") << "Alpha,Local Raw Printer,cups";
    }

    void listsThePrintersWithTheDefault()
    {
        QFETCH(QByteArray, lpoptions);
        QFETCH(QString, defaultEntry);
        QFile::remove(lpoptionsPath());
        if (!lpoptions.isEmpty()) {
            QVERIFY(QDir().mkpath(QDir::homePath() + QStringLiteral("/.cups")));
            QFile file(lpoptionsPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(lpoptions);
        }
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<forms::PrinterList> list = catalogue.printers();
        QFile::remove(lpoptionsPath());
        QVERIFY2(list.ok(), qPrintable(list.error()));
        QCOMPARE(list->names, QStringList({"A4Margins", "Alpha", "Beta", "CatA4", "CatLandscape", "CatLetter",
                                           "Gamma", "LetterMargins"}));
        QCOMPARE(list->defaultEntry, defaultEntry);
    }

    void paperIsTheQueuesDefault_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<int>("sizeId");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QMarginsF>("margins"); // left, top, right, bottom in points
        QTest::newRow("raw queue: A4 to its edges")
            << "Alpha" << int(QPageSize::A4) << int(QPageLayout::Portrait) << QMarginsF();
        // ImageableArea 18 36 600 750 on 612 x 792.
        QTest::newRow("Letter with margins") << "CatLetter" << int(QPageSize::Letter)
                                             << int(QPageLayout::Portrait) << QMarginsF(18, 42, 12, 36);
        // ImageableArea 10 20 580 830 on 595 x 842.
        QTest::newRow("A4 with margins")
            << "CatA4" << int(QPageSize::A4) << int(QPageLayout::Portrait) << QMarginsF(10, 12, 15, 20);
        // The Letter sheet turned counter-clockwise: the page's top is the sheet's left edge.
        QTest::newRow("Letter printed landscape") << "CatLandscape" << int(QPageSize::Letter)
                                                  << int(QPageLayout::Landscape) << QMarginsF(36, 18, 42, 12);
    }

    void paperIsTheQueuesDefault()
    {
        QFETCH(QString, queue);
        QFETCH(int, sizeId);
        QFETCH(int, orientation);
        QFETCH(QMarginsF, margins);
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<QPageLayout> paper = catalogue.paper(queue);
        QVERIFY2(paper.ok(), qPrintable(paper.error()));
        QCOMPARE(int(paper->pageSize().id()), sizeId);
        QCOMPARE(int(paper->orientation()), orientation);
        const QMarginsF got = paper->margins(QPageLayout::Point);
        QVERIFY2(qAbs(got.left() - margins.left()) < kHundredthMm &&
                     qAbs(got.top() - margins.top()) < kHundredthMm &&
                     qAbs(got.right() - margins.right()) < kHundredthMm &&
                     qAbs(got.bottom() - margins.bottom()) < kHundredthMm,
                 qPrintable(QStringLiteral("margins %1 %2 %3 %4")
                                .arg(got.left())
                                .arg(got.top())
                                .arg(got.right())
                                .arg(got.bottom())));
    }

    void missingPrinterIsNoLongerInstalled_data() { addCalls(QStringLiteral("Nope"), false); }

    void missingPrinterIsNoLongerInstalled()
    {
        QFETCH(Call, call);
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<> result = call(catalogue);
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), QStringLiteral("The printer \"Nope\" is no longer installed."));
    }

    // Large enough to take many writes; random, so a dropped or repeated chunk shows.
    void jobArrivesWholeWithItsCopies()
    {
        const QByteArray pdf = randomPdf(1500 * 1024 + 123);
        const int before = spool_.lastJobId("Alpha");
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<> sent =
            catalogue.submit("Alpha", pdf, QStringLiteral("Register page – shaded"), 3);
        QVERIFY2(sent.ok(), qPrintable(sent.error()));

        const std::optional<CupsSpool::Job> job = spool_.waitForJobAfter("Alpha", before);
        QVERIFY(job);
        QFile file(job->pdfPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == pdf);
        QCOMPARE(job->copies, 3);
        QCOMPARE(job->title, QStringLiteral("Register page – shaded"));
        QVERIFY2(job->options.contains(QLatin1String("print-scaling=none")), qPrintable(job->options));
        QVERIFY2(!job->options.contains(QLatin1String("fit-to-page")), qPrintable(job->options));
    }

    void rejectingQueueDidNotTakeTheJob()
    {
        QVERIFY(runAdmin("cupsreject", {"Gamma"}));
        const int before = spool_.lastJobId("Gamma");
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<> sent = catalogue.submit("Gamma", "%PDF-1.4\n%%EOF\n", "Refused", 1);
        QVERIFY(runAdmin("cupsaccept", {"Gamma"}));
        QVERIFY(!sent.ok());
        QCOMPARE(sent.error(),
                 QStringLiteral("The printer \"Gamma\" did not take the job: Destination \"Gamma\" is not "
                                "accepting jobs."));
        QCOMPARE(spool_.lastJobId("Gamma"), before);
    }

    // The server listed its printers, then stopped answering: each call gives up at its bound.
    void stoppedServerDoesNotAnswer_data() { addCalls(QStringLiteral("Alpha")); }

    void stoppedServerDoesNotAnswer()
    {
        QFETCH(Call, call);
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        QVERIFY(catalogue.printers().ok());
        QElapsedTimer clock;
        forms::Result<> result;
        {
            const StoppedServer stopped(spool_);
            QVERIFY(stopped.isStopped());
            clock.start();
            result = call(catalogue);
        }
        const qint64 waited = clock.elapsed();
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), QStringLiteral("The print server does not answer."));
        QVERIFY2(waited >= 1900 && waited < 3500, qPrintable(QString::number(waited)));
        // Once it runs again, it answers again.
        QVERIFY(catalogue.printers().ok());
    }

    // The program's way in: through the module, the GUI thread turning while it waits.
    void stoppedServerThroughTheModule_data() { addCalls(QStringLiteral("Alpha")); }

    void stoppedServerThroughTheModule()
    {
        QFETCH(Call, call);
        printing::CupsModuleCatalogue catalogue(printing::CupsModuleCatalogue::defaultModulePath(),
                                                kTestBound);
        QVERIFY(catalogue.printers().ok());
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(100);
        QElapsedTimer clock;
        forms::Result<> result;
        {
            const StoppedServer stopped(spool_);
            QVERIFY(stopped.isStopped());
            clock.start();
            result = call(catalogue);
        }
        const qint64 waited = clock.elapsed();
        ticker.stop();
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), QStringLiteral("The print server does not answer."));
        QVERIFY2(waited >= 1900 && waited < 3500, qPrintable(QString::number(waited)));
        QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
        QVERIFY(catalogue.printers().ok());
    }
};

QTEST_MAIN(TestCupsPrinterCatalogue)
#include "tst_cups_printer_catalogue.moc"
