// The CUPS print server on the private test server: its printers and default, each queue's
// paper, jobs that arrive whole, and the failures a user must be told apart: a printer that is
// gone, a queue that refuses jobs, a server that has stopped answering.
#include "../cups/cups_spool.h"
#include "printing/cups_module_catalogue.h"
#include "printing/cups_printer_catalogue.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// How long the calls here may wait for the stopped server.
constexpr auto kTestBound = 2000ms;

// CUPS keeps sizes and margins in hundredths of a millimetre: what a PPD gives in points comes
// back within one of them.
constexpr double kHundredthMm = 72.0 / 2540.0;

// The default sheet of a PPD as its own lines give it: the paper's name, its size and the
// printable area (ImageableArea: left, bottom, right, top from the sheet's lower left) as margins
// from each edge, in points.
struct PpdSheet
{
    QString paper;
    QSizeF size;
    QMarginsF margins;
};

std::optional<PpdSheet> defaultSheetOf(const QString &queue)
{
    QFile file(QStringLiteral(TALLYVER_CUPS_PPD_DIR "/") + queue + QStringLiteral(".ppd"));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromLatin1(file.readAll());
    const auto match = [&](const QString &pattern) {
        return QRegularExpression(pattern, QRegularExpression::MultilineOption).match(text);
    };
    const QRegularExpressionMatch paper = match(QStringLiteral("^\\*DefaultPageSize:\\s*(\\S+)"));
    if (!paper.hasMatch())
        return std::nullopt;
    const QString name = QRegularExpression::escape(paper.captured(1));
    const QRegularExpressionMatch size =
        match(QStringLiteral("^\\*PaperDimension %1(/[^:]*)?:\\s*\"(\\S+) (\\S+)\"").arg(name));
    const QRegularExpressionMatch area =
        match(QStringLiteral("^\\*ImageableArea %1(/[^:]*)?:\\s*\"(\\S+) (\\S+) (\\S+) (\\S+)\"").arg(name));
    if (!size.hasMatch() || !area.hasMatch())
        return std::nullopt;
    const double width = size.captured(2).toDouble(), height = size.captured(3).toDouble();
    return PpdSheet{paper.captured(1), QSizeF(width, height),
                    QMarginsF(area.captured(2).toDouble(), height - area.captured(5).toDouble(),
                              width - area.captured(4).toDouble(), area.captured(3).toDouble())};
}

// Pauses the private cupsd (SIGSTOP) while it lives, as a server that no longer answers.
class PausedServer
{
public:
    explicit PausedServer(const CupsSpool &spool) : spool_(spool), paused_(spool.pauseServer()) {}
    ~PausedServer()
    {
        if (paused_)
            spool_.resumeServer();
    }
    PausedServer(const PausedServer &) = delete;
    PausedServer &operator=(const PausedServer &) = delete;
    bool isPaused() const { return paused_; }

private:
    const CupsSpool &spool_;
    bool paused_;
};

using Call = std::function<forms::Result<>(forms::PrinterCatalogue &)>;

template <class T> forms::Result<> outcome(const forms::Result<T> &result)
{
    if (result.ok())
        return {};
    return forms::Failure{result.error()};
}

// Each call of the catalogue, with what goes before it on the same catalogue: the printer list.
void addCalls(const QString &printer, bool withList = true)
{
    QTest::addColumn<Call>("call");
    QTest::addColumn<Call>("before");
    const Call list([](forms::PrinterCatalogue &c) { return outcome(c.printers()); });
    if (withList)
        QTest::newRow("printers") << list << list;
    QTest::newRow("paper") << Call([printer](forms::PrinterCatalogue &c) {
        return outcome(c.paper(printer));
    }) << list;
    QTest::newRow("submit") << Call([printer](forms::PrinterCatalogue &c) {
        return c.submit(printer, "%PDF-1.4\n%%EOF\n", "Stopped", 1);
    }) << list;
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

    static QString lpoptionsPath() { return QDir::homePath() + QStringLiteral("/.cups/lpoptions"); }

    // The user's own lpoptions, as `lp` would read them; none when empty.
    static bool setUserOptions(const QByteArray &lpoptions)
    {
        QFile::remove(lpoptionsPath());
        if (lpoptions.isEmpty())
            return true;
        QFile file(lpoptionsPath());
        return QDir().mkpath(QDir::homePath() + QStringLiteral("/.cups")) &&
               file.open(QIODevice::WriteOnly) && file.write(lpoptions) == lpoptions.size();
    }

    // Makes the call while the server is stopped: it gives up with "does not answer" once the
    // bound has passed, and well before twice the bound.
    void expectNoAnswerWhileStopped(forms::PrinterCatalogue &catalogue, const Call &call)
    {
        QElapsedTimer clock;
        forms::Result<> result;
        {
            const PausedServer paused(spool_);
            QVERIFY(paused.isPaused());
            clock.start();
            result = call(catalogue);
        }
        const qint64 waited = clock.elapsed();
        QVERIFY(!result.ok());
        QCOMPARE(result.error(), QStringLiteral("The print server does not answer."));
        QVERIFY2(waited >= 1900 && waited < 3500, qPrintable(QString::number(waited)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(spool_.isValid(), "run through CTest: the CupsServer fixture sets TALLYVER_CUPS_DIR");
    }

    void cleanup() { QFile::remove(lpoptionsPath()); }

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
        QVERIFY(setUserOptions(lpoptions));
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<forms::PrinterList> list = catalogue.printers();
        QVERIFY2(list.ok(), qPrintable(list.error()));
        QCOMPARE(list->names, QStringList({"A4Margins", "Alpha", "Beta", "Gamma", "LetterMargins"}));
        QCOMPARE(list->defaultEntry, defaultEntry);
    }

    void paperIsTheQueuesDefault_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QByteArray>("lpoptions");
        QTest::addColumn<int>("sizeId");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QMarginsF>("margins"); // left, top, right, bottom in points
        const std::optional<PpdSheet> letter = defaultSheetOf("LetterMargins");
        const std::optional<PpdSheet> a4 = defaultSheetOf("A4Margins");
        QVERIFY(letter && letter->paper == QLatin1String("Letter"));
        QVERIFY(a4 && a4->paper == QLatin1String("A4"));
        const QMarginsF upright = letter->margins;

        QTest::newRow("raw queue: A4 to its edges")
            << "Alpha" << QByteArray() << int(QPageSize::A4) << int(QPageLayout::Portrait) << QMarginsF();
        QTest::newRow("Letter with margins") << "LetterMargins" << QByteArray() << int(QPageSize::Letter)
                                             << int(QPageLayout::Portrait) << upright;
        QTest::newRow("A4 with margins")
            << "A4Margins" << QByteArray() << int(QPageSize::A4) << int(QPageLayout::Portrait) << a4->margins;
        // The user's choice of paper for the queue goes before the queue's default; the PPD's A4
        // ImageableArea is 18 45 568 806 on 595 x 842.
        QTest::newRow("A4 on the Letter queue by the user's lpoptions")
            << "LetterMargins" << QByteArray("Dest LetterMargins media=A4\n") << int(QPageSize::A4)
            << int(QPageLayout::Portrait) << QMarginsF(18, 36, 27, 45);
        // Landscape turns the sheet counter-clockwise: the page's top is the sheet's left edge.
        QTest::newRow("Letter landscape by the user's lpoptions")
            << "LetterMargins" << QByteArray("Dest LetterMargins orientation-requested=4\n")
            << int(QPageSize::Letter) << int(QPageLayout::Landscape)
            << QMarginsF(upright.bottom(), upright.left(), upright.top(), upright.right());
        // Reverse landscape turns it clockwise: the page's top is the sheet's right edge.
        QTest::newRow("Letter reverse landscape by the user's lpoptions")
            << "LetterMargins" << QByteArray("Dest LetterMargins orientation-requested=5\n")
            << int(QPageSize::Letter) << int(QPageLayout::Landscape)
            << QMarginsF(upright.top(), upright.right(), upright.bottom(), upright.left());
    }

    void paperIsTheQueuesDefault()
    {
        QFETCH(QString, queue);
        QFETCH(QByteArray, lpoptions);
        QFETCH(int, sizeId);
        QFETCH(int, orientation);
        QFETCH(QMarginsF, margins);
        QVERIFY(setUserOptions(lpoptions));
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
        QCOMPARE(file.readAll(), pdf);
        QCOMPARE(job->copies, 3);
        QCOMPARE(job->title, QStringLiteral("Register page – shaded"));
        QVERIFY2(job->options.contains(QLatin1String("print-scaling=none")), qPrintable(job->options));
        QVERIFY2(!job->options.contains(QLatin1String("fit-to-page")), qPrintable(job->options));
    }

    void rejectingQueueDidNotTakeTheJob()
    {
        QVERIFY(spool_.rejectJobs("Gamma"));
        const int before = spool_.lastJobId("Gamma");
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<> sent = catalogue.submit("Gamma", "%PDF-1.4\n%%EOF\n", "Refused", 1);
        QVERIFY(spool_.acceptJobs("Gamma"));
        QVERIFY(!sent.ok());
        QCOMPARE(sent.error(),
                 QStringLiteral("The printer \"Gamma\" did not take the job: Destination \"Gamma\" is not "
                                "accepting jobs."));
        QCOMPARE(spool_.lastJobId("Gamma"), before);
    }

    // A print asks for the paper, then sends its job to the printer that query found: the job
    // arrives whole, as a job sent on its own does.
    void jobAfterItsPaperQueryArrivesWhole_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::newRow("raw queue") << "Alpha";
        QTest::newRow("queue with a PPD") << "LetterMargins";
    }

    void jobAfterItsPaperQueryArrivesWhole()
    {
        QFETCH(QString, queue);
        const QByteArray pdf = randomPdf(200 * 1024 + 7);
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        for (int print = 1; print <= 2; ++print) {
            const int before = spool_.lastJobId(queue);
            const forms::Result<QPageLayout> paper = catalogue.paper(queue);
            QVERIFY2(paper.ok(), qPrintable(paper.error()));
            const QString title = QStringLiteral("Print %1").arg(print);
            const forms::Result<> sent = catalogue.submit(queue, pdf, title, print);
            QVERIFY2(sent.ok(), qPrintable(sent.error()));

            const std::optional<CupsSpool::Job> job = spool_.waitForJobAfter(queue, before);
            QVERIFY(job);
            QCOMPARE(job->title, title);
            QCOMPARE(job->copies, print);
            QVERIFY2(job->options.contains(QLatin1String("print-scaling=none")), qPrintable(job->options));
            if (queue == QLatin1String("Alpha")) { // a raw queue hands the document on untouched
                QFile file(job->pdfPath);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(file.readAll(), pdf);
            }
        }
    }

    // What happens to the printer between the paper query and its job is the server's to say:
    // the job is told what a job sent on its own would be told.
    void printerChangedAfterThePaperQuery_data()
    {
        QTest::addColumn<bool>("removed");
        QTest::addColumn<QString>("message");
        QTest::newRow("removed") << true << "The printer \"Scratch\" is no longer installed.";
        QTest::newRow("taking no jobs")
            << false
            << "The printer \"Scratch\" did not take the job: Destination \"Scratch\" is not accepting jobs.";
    }

    void printerChangedAfterThePaperQuery()
    {
        QFETCH(bool, removed);
        QFETCH(QString, message);
        QVERIFY(spool_.addQueue("Scratch"));
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<QPageLayout> paper = catalogue.paper("Scratch");
        QVERIFY2(paper.ok(), qPrintable(paper.error()));
        QVERIFY(removed ? spool_.removeQueue("Scratch") : spool_.rejectJobs("Scratch"));
        const forms::Result<> sent = catalogue.submit("Scratch", "%PDF-1.4\n%%EOF\n", "Changed", 1);
        if (!removed)
            QVERIFY(spool_.removeQueue("Scratch"));
        QVERIFY(!sent.ok());
        QCOMPARE(sent.error(), message);
        // The failure leaves nothing behind that would mislead the next call.
        const forms::Result<> next = catalogue.submit("Alpha", "%PDF-1.4\n%%EOF\n", "Next", 1);
        QVERIFY2(next.ok(), qPrintable(next.error()));
    }

    // A call still waiting on a stopped server holds the catalogue's connection; a second call
    // meanwhile goes its own way and keeps its own bound (as the calls above, a new connection
    // included) instead of queueing behind the first, which would add the first's 1.2 s left.
    void callBesideAWaitingCallKeepsItsOwnBound()
    {
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        QVERIFY(catalogue.printers().ok());
        forms::Result<> first;
        qint64 secondWaited = 0;
        forms::Result<> second;
        {
            const PausedServer paused(spool_);
            QVERIFY(paused.isPaused());
            std::thread waiting([&] { first = outcome(catalogue.paper("Alpha")); });
            QTest::qWait(800);
            QElapsedTimer clock;
            clock.start();
            second = outcome(catalogue.printers());
            secondWaited = clock.elapsed();
            waiting.join();
        }
        QVERIFY(!first.ok());
        QCOMPARE(first.error(), QStringLiteral("The print server does not answer."));
        QVERIFY(!second.ok());
        QCOMPARE(second.error(), QStringLiteral("The print server does not answer."));
        QVERIFY2(secondWaited >= 1900 && secondWaited < 3500, qPrintable(QString::number(secondWaited)));
        QVERIFY(catalogue.printers().ok());
    }

    // The server answered a call, then stopped answering: each call gives up at its bound, also
    // the job sent to the printer its paper query has just looked up.
    void stoppedServerDoesNotAnswer_data()
    {
        addCalls(QStringLiteral("Alpha"));
        QTest::newRow("submit after a paper query") << Call([](forms::PrinterCatalogue &c) {
            return c.submit("LetterMargins", "%PDF-1.4\n%%EOF\n", "Stopped", 1);
        }) << Call([](forms::PrinterCatalogue &c) { return outcome(c.paper("LetterMargins")); });
    }

    void stoppedServerDoesNotAnswer()
    {
        QFETCH(Call, call);
        QFETCH(Call, before);
        printing::CupsPrinterCatalogue catalogue(kTestBound);
        const forms::Result<> answered = before(catalogue);
        QVERIFY2(answered.ok(), qPrintable(answered.error()));
        expectNoAnswerWhileStopped(catalogue, call);
        if (QTest::currentTestFailed())
            return;
        // Once it runs again, it answers again: the same call, on a connection of its own.
        QVERIFY(before(catalogue).ok());
        const forms::Result<> again = call(catalogue);
        QVERIFY2(again.ok(), qPrintable(again.error()));
    }

    // The program's way in: through the module, the GUI thread turning while it waits.
    void stoppedServerThroughTheModule_data() { stoppedServerDoesNotAnswer_data(); }

    void stoppedServerThroughTheModule()
    {
        QFETCH(Call, call);
        QFETCH(Call, before);
        printing::CupsModuleCatalogue catalogue(printing::CupsModuleCatalogue::defaultModulePath(),
                                                kTestBound);
        const forms::Result<> answered = before(catalogue);
        QVERIFY2(answered.ok(), qPrintable(answered.error()));
        int ticks = 0;
        QTimer ticker;
        connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
        ticker.start(100);
        expectNoAnswerWhileStopped(catalogue, call);
        ticker.stop();
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(ticks >= 15, qPrintable(QString::number(ticks)));
        QVERIFY(catalogue.printers().ok());
    }
};

QTEST_MAIN(TestCupsPrinterCatalogue)
#include "tst_cups_printer_catalogue.moc"
