// The private CUPS server as Qt's print support sees it: its queues, its
// default, a printed page arriving at the backend with its copies, the PPD
// queues' paper and margins, and the helpers that stop the server or make a
// queue refuse jobs.

#include "tests/integration/cups/cups_spool.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <unistd.h>

namespace {

// A filled mark, in points from the sheet's top-left.
const QRectF kTopMark(72, 72, 72, 36);
// Its partner, in points from the sheet's bottom-right corner to the mark's.
const QPointF kBottomMarkFromCorner(144, 108);
// The bottom mark's size; its top-left corner is placed by kBottomMarkFromCorner.
const QSizeF kBottomMarkSize(72, 36);

// For a Letter sheet of 612 by 792 points this gives (468, 684) with size 72 by 36, so the mark
// ends 72 points from the right and bottom edges, mirroring kTopMark.
QRectF bottomMark(const QSizeF &sheet)
{
    return QRectF(QPointF(sheet.width(), sheet.height()) - kBottomMarkFromCorner, kBottomMarkSize);
}

// Bounding box of the dark pixels of one half of the image (top or bottom),
// in the image's pixels.
QRect darkBox(const QImage &image, bool topHalf)
{
    const int from = topHalf ? 0 : image.height() / 2;
    const int to = topHalf ? image.height() / 2 : image.height();
    QRect box;
    for (int y = from; y < to; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The first page of a PDF as pdftoppm renders it at 72 dpi, one pixel a point.
QImage renderAt72Dpi(const QString &pdfPath, const QString &folder)
{
    QProcess process;
    process.start(QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QStringLiteral("1"),
                   QStringLiteral("-singlefile"), QStringLiteral("-png"), pdfPath,
                   folder + QStringLiteral("/page")});
    // Returns a null image on timeout or failure, which the caller checks.
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        return {};
    return QImage(folder + QStringLiteral("/page.png"));
}

// Submits a file with lp; its exit code, -1 when lp did not run.
int submitWithLp(const QString &queue, const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("lp"), {QStringLiteral("-d"), queue, file});
    // A crash or a 60-second timeout gives -1, which a caller testing for a positive code treats
    // as not refused.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}

// What a command run as another user did.
struct OtherUserRun
{
    bool finished = false;
    int exitCode = -1;
    QString output;
};

// An administration tool: Debian puts them in /usr/sbin, which a normal
// user's PATH lacks.
QString sbinTool(const QString &name)
{
    const QString found = QStandardPaths::findExecutable(name);
    if (!found.isEmpty())
        return found;
    return QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

// Runs a client command as the user "nobody" against the given server, with
// no terminal to ask for a password on.
OtherUserRun runAsNobody(const QString &server, const QStringList &command)
{
    QProcess process;
    // setsid -w starts the command in a new session with no controlling terminal, so it cannot
    // prompt, and waits for it so that the exit code is the command's own. env sets the C locale
    // for the English denial texts that are matched later, and points CUPS_SERVER at the chosen
    // server.
    process.start(sbinTool(QStringLiteral("runuser")),
                  QStringList{QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                              QStringLiteral("setsid"), QStringLiteral("-w"), QStringLiteral("env"),
                              QStringLiteral("LC_ALL=C"), QStringLiteral("CUPS_SERVER=") + server} +
                      command);
    OtherUserRun run;
    run.finished = process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    // Both streams are joined, because a denial may be reported on either one.
    run.output = QString::fromLocal8Bit(process.readAllStandardOutput() + process.readAllStandardError());
    return run;
}

// What an administrator could change: queues, default, who accepts jobs,
// and the server's configuration file.
QString serverState(const QString &dir)
{
    QString state;
    for (const QStringList &arguments : {QStringList{QStringLiteral("-v")}, QStringList{QStringLiteral("-d")},
                                         QStringList{QStringLiteral("-a")}}) {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), arguments);
        if (!lpstat.waitForFinished(60000) || lpstat.exitCode() != 0)
            return {};
        state += QString::fromLocal8Bit(lpstat.readAllStandardOutput());
    }
    QFile conf(dir + QStringLiteral("/etc/cupsd.conf"));
    if (!conf.open(QIODevice::ReadOnly))
        return {};
    return state + QString::fromUtf8(conf.readAll());
}

} // namespace

class TestCupsFixture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsQueue_data();
    void listsQueue();
    void serverDefaultIsBeta();
    void printedPageReachesBackend_data();
    void printedPageReachesBackend();
    void removedQueueDisappears();
    void ppdQueueOffersItsPaper_data();
    void ppdQueueOffersItsPaper();
    void ppdQueueDeliversPdf_data();
    void ppdQueueDeliversPdf();
    void pausedServerAnswersAfterResume();
    void rejectingQueueRefusesJobsUntilAccepted();
    void otherUserCannotAdminister_data();
    void otherUserCannotAdminister();

private:
    // Built from TALLYVER_CUPS_DIR; initTestCase stops the suite if that names no server.
    CupsSpool spool_;
};

void TestCupsFixture::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("CUPS_SERVER"), "run through CTest: the CupsServer fixture sets it");
    QVERIFY2(spool_.isValid(), qPrintable(QStringLiteral("no server in '%1'").arg(spool_.dir())));
}

void TestCupsFixture::listsQueue_data()
{
    QTest::addColumn<QString>("queue");
    QTest::newRow("Alpha") << QStringLiteral("Alpha");
    QTest::newRow("Beta, the default") << QStringLiteral("Beta");
    QTest::newRow("Gamma") << QStringLiteral("Gamma");
    QTest::newRow("LetterMargins, with a PPD") << QStringLiteral("LetterMargins");
    QTest::newRow("A4Margins, with a PPD") << QStringLiteral("A4Margins");
}

void TestCupsFixture::listsQueue()
{
    QFETCH(QString, queue);
    // The queue must appear both to lpstat and to Qt's print support.
    QVERIFY2(CupsSpool::queues().contains(queue), "lpstat does not list it");
    QVERIFY2(QPrinterInfo::availablePrinterNames().contains(queue), "Qt does not list it");
    QVERIFY(!QPrinterInfo::printerInfo(queue).isNull());
}

void TestCupsFixture::serverDefaultIsBeta()
{
    QCOMPARE(QPrinterInfo::defaultPrinterName(), QStringLiteral("Beta"));
}

void TestCupsFixture::printedPageReachesBackend_data()
{
    QTest::addColumn<int>("copies");
    QTest::newRow("one copy") << 1;
    QTest::newRow("three copies") << 3;
}

void TestCupsFixture::printedPageReachesBackend()
{
    QFETCH(int, copies);
    const QString queue = QStringLiteral("Gamma");
    const QString title = QStringLiteral("fixture smoke %1").arg(copies);
    // The highest id so far; the first job above it on this queue is taken to be this test's job.
    const int before = spool_.lastJobId(queue);

    QPrinter printer(QPrinter::HighResolution);
    // NativeFormat sends the job to CUPS rather than writing a local file.
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setPrinterName(queue);
    QCOMPARE(printer.printerName(), queue);
    QVERIFY(printer.isValid());
    printer.setCopyCount(copies);
    printer.setDocName(title);
    QPainter painter;
    QVERIFY(painter.begin(&printer));
    painter.drawRect(QRect(0, 0, 1200, 1200));
    painter.drawText(QPoint(200, 200), title);
    QVERIFY(painter.end());

    const std::optional<CupsSpool::Job> job = spool_.waitForJobAfter(queue, before);
    QVERIFY2(job, "no job reached the backend within 30 s");
    // Title and copies are read back from the .args file the backend stored.
    QCOMPARE(job->title, title);
    QCOMPARE(job->copies, copies);
    QCOMPARE(CupsSpool::pdfPageCount(job->pdfPath), 1);
}

void TestCupsFixture::removedQueueDisappears()
{
    // A queue of its own, so the shared ones stay for the other tests.
    const QString queue = QStringLiteral("Scratch");
    QVERIFY(spool_.addQueue(queue));
    // QTRY_VERIFY retries for a while, in case Qt's printer list does not show the new queue at
    // once.
    QTRY_VERIFY(QPrinterInfo::availablePrinterNames().contains(queue));
    QVERIFY(spool_.removeQueue(queue));
    QTRY_VERIFY(!QPrinterInfo::availablePrinterNames().contains(queue));
    QVERIFY(!CupsSpool::queues().contains(queue));
    // Removing one queue must leave the shared queues in place.
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("Alpha")));
}

void TestCupsFixture::ppdQueueOffersItsPaper_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QMarginsF>("margins"); // left, top, right, bottom in points

    QTest::newRow("LetterMargins") << QStringLiteral("LetterMargins") << QPageSize::Letter
                                   << QMarginsF(18, 36, 27, 45);
    QTest::newRow("A4Margins") << QStringLiteral("A4Margins") << QPageSize::A4 << QMarginsF(36, 18, 18, 27);
}

void TestCupsFixture::ppdQueueOffersItsPaper()
{
    QFETCH(QString, queue);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QMarginsF, margins);

    const QPrinterInfo info = QPrinterInfo::printerInfo(queue);
    QVERIFY(!info.isNull());
    QCOMPARE(info.defaultPageSize().id(), paper);
    QList<QPageSize::PageSizeId> offered;
    for (const QPageSize &size : info.supportedPageSizes())
        offered.append(size.id());
    QVERIFY(offered.contains(QPageSize::Letter));
    QVERIFY(offered.contains(QPageSize::A4));
    QVERIFY(offered.contains(QPageSize::Legal));

    QPrinter printer(info, QPrinter::HighResolution);
    QVERIFY(printer.setPageSize(info.defaultPageSize()));
    // The minimum margins come from the queue's PPD. They are compared field by field so that a
    // failure names the edge that differs.
    const QMarginsF minimum = printer.pageLayout().minimumMargins();
    QCOMPARE(minimum.left(), margins.left());
    QCOMPARE(minimum.top(), margins.top());
    QCOMPARE(minimum.right(), margins.right());
    QCOMPARE(minimum.bottom(), margins.bottom());
}

void TestCupsFixture::ppdQueueDeliversPdf_data()
{
    QTest::addColumn<QString>("queue");
    QTest::addColumn<bool>("throughQt"); // else a PDF file handed to lp, no options
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QSizeF>("sheet"); // points, as it reaches the backend
    QTest::addColumn<bool>("oneToOne");

    QTest::newRow("Letter page from Qt on the Letter queue")
        << QStringLiteral("LetterMargins") << true << QPageSize::Letter << QSizeF(612, 792) << true;
    QTest::newRow("A4 page from Qt on the A4 queue")
        << QStringLiteral("A4Margins") << true << QPageSize::A4 << QSizeF(595, 842) << true;
    QTest::newRow("Letter PDF by lp on the Letter queue")
        << QStringLiteral("LetterMargins") << false << QPageSize::Letter << QSizeF(612, 792) << true;
    QTest::newRow("A4 PDF by lp on the A4 queue")
        << QStringLiteral("A4Margins") << false << QPageSize::A4 << QSizeF(595, 842) << true;
    // A page that is not the queue's paper, with no paper asked for: the job
    // comes out on the queue's paper, fitted into its printable area.
    QTest::newRow("A4 PDF by lp on the Letter queue")
        << QStringLiteral("LetterMargins") << false << QPageSize::A4 << QSizeF(612, 792) << false;
}

void TestCupsFixture::ppdQueueDeliversPdf()
{
    QFETCH(QString, queue);
    QFETCH(bool, throughQt);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QSizeF, sheet);
    QFETCH(bool, oneToOne);
    const int before = spool_.lastJobId(queue);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());

    // Both marks, drawn in points from the top-left of the whole page.
    const QSizeF paperPoints = QPageSize(paper).sizePoints();
    // Scales device units to points at whatever resolution the device has, so the marks'
    // coordinates are the same for QPrinter and QPdfWriter.
    const auto drawMarks = [&paperPoints](QPainter &painter, int resolution) {
        painter.scale(resolution / 72.0, resolution / 72.0);
        painter.fillRect(kTopMark, Qt::black);
        painter.fillRect(bottomMark(paperPoints), Qt::black);
    };
    if (throughQt) {
        QPrinter printer(QPrinterInfo::printerInfo(queue), QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setDocName(QStringLiteral("ppd %1").arg(QTest::currentDataTag()));
        // Full-page mode puts the painter's origin at the sheet's corner rather than the printable
        // area's, so the marks are measured from the paper edge.
        printer.setFullPage(true);
        QVERIFY(printer.setPageSize(QPageSize(paper)));
        QPainter painter;
        QVERIFY(painter.begin(&printer));
        drawMarks(painter, printer.resolution());
        QVERIFY(painter.end());
    } else {
        const QString file = folder.filePath(QStringLiteral("marks.pdf"));
        {
            QPdfWriter writer(file);
            QVERIFY(writer.setPageSize(QPageSize(paper)));
            // Zero margins, for the same reason as full-page mode on the QPrinter path.
            QVERIFY(writer.setPageMargins(QMarginsF()));
            QPainter painter;
            QVERIFY(painter.begin(&writer));
            drawMarks(painter, writer.resolution());
        }
        QCOMPARE(submitWithLp(queue, file), 0);
    }

    const std::optional<CupsSpool::Job> job = spool_.waitForJobAfter(queue, before);
    QVERIFY2(job, "no job reached the backend within 30 s");
    QFile pdf(job->pdfPath);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    // The stored document must start with the PDF signature, whatever file was submitted.
    QVERIFY2(pdf.read(5) == "%PDF-", "the backend did not receive a PDF");
    QCOMPARE(CupsSpool::pdfPageCount(job->pdfPath), 1);

    const QImage page = renderAt72Dpi(job->pdfPath, folder.path());
    QVERIFY2(!page.isNull(), "pdftoppm could not render the job");
    // At 72 dpi the image size in pixels equals the sheet size in points, for example 595 by 842
    // for A4.
    QCOMPARE(page.size(), sheet.toSize());

    // One pixel is one point; rendering may grow a filled edge by a pixel.
    const QRect top = darkBox(page, true);
    const QRect bottom = darkBox(page, false);
    QVERIFY(!top.isEmpty());
    QVERIFY(!bottom.isEmpty());
    // QRect's right and bottom are inclusive, hence the + 1. A mark drawn from x 72 to 144 renders
    // with left 72 and right 143, and 143 + 1 matches 144.
    const auto near = [](const QRect &seen, const QRectF &drawn) {
        return qAbs(seen.left() - drawn.left()) <= 1 && qAbs(seen.top() - drawn.top()) <= 1 &&
               qAbs(seen.right() + 1 - drawn.right()) <= 1 && qAbs(seen.bottom() + 1 - drawn.bottom()) <= 1;
    };
    const bool landed = near(top, kTopMark) && near(bottom, bottomMark(paperPoints));
    const QString seen = QStringLiteral("marks at (%1,%2 %3x%4) and (%5,%6 %7x%8)")
                             .arg(top.x())
                             .arg(top.y())
                             .arg(top.width())
                             .arg(top.height())
                             .arg(bottom.x())
                             .arg(bottom.y())
                             .arg(bottom.width())
                             .arg(bottom.height());
    // In the A4-on-Letter row the page is fitted to the queue's paper, so the marks are expected
    // away from their drawn places.
    if (oneToOne)
        QVERIFY2(landed, qPrintable(seen));
    else
        QVERIFY2(!landed, qPrintable(QStringLiteral("a page on other paper arrived unscaled: ") + seen));
}

void TestCupsFixture::pausedServerAnswersAfterResume()
{
    QVERIFY(spool_.pauseServer());
    // If any check below returns early, the guard still resumes the server so that later tests can
    // reach it.
    auto resume = qScopeGuard([this] { spool_.resumeServer(); });

    QProcess lpstat;
    // lpstat -r would only connect, which the kernel does for a stopped server.
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-v"), QStringLiteral("Alpha")});
    QVERIFY(lpstat.waitForStarted());
    // A false result means lpstat was still waiting after 2 seconds, which is what a stopped
    // server should cause.
    QVERIFY2(!lpstat.waitForFinished(2000), "a paused server answered");

    QVERIFY(spool_.resumeServer());
    // The server has already been resumed explicitly, so the guard is disarmed and does not resume
    // it a second time.
    resume.dismiss();
    QVERIFY2(lpstat.waitForFinished(30000), "the server did not answer after resume");
    QCOMPARE(lpstat.exitCode(), 0);
    QCOMPARE(QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed(),
             QStringLiteral("device for Alpha: tallyver-spool:/Alpha"));
}

void TestCupsFixture::rejectingQueueRefusesJobsUntilAccepted()
{
    // A queue of its own, so a failure here cannot leave a shared queue refusing.
    const QString queue = QStringLiteral("Refuser");
    QVERIFY(spool_.addQueue(queue));
    // The guard removes the queue even when a check fails partway through.
    auto remove = qScopeGuard([this, queue] { spool_.removeQueue(queue); });
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("page.txt"));
    QFile text(file);
    QVERIFY(text.open(QIODevice::WriteOnly));
    QVERIFY(text.write("a page\n") > 0);
    text.close();

    QVERIFY(spool_.rejectJobs(queue));
    const int before = spool_.lastJobId(queue);
    // Only a positive exit code counts: -1, which means lp crashed or timed out, fails this check
    // too.
    QVERIFY2(submitWithLp(queue, file) > 0, "lp did not fail on a rejecting queue");

    QVERIFY(spool_.acceptJobs(queue));
    QCOMPARE(submitWithLp(queue, file), 0);
    const std::optional<CupsSpool::Job> job = spool_.waitForJobAfter(queue, before);
    QVERIFY2(job, "no job reached the backend within 30 s");
    const QList<int> ids = spool_.jobIds(queue);
    // Exactly one new job, the one sent after acceptJobs: the refused submission never reached the
    // backend.
    QCOMPARE(std::count_if(ids.begin(), ids.end(), [before](int id) { return id > before; }), 1);
}

void TestCupsFixture::otherUserCannotAdminister_data()
{
    QTest::addColumn<bool>("overSocket"); // else TCP on the loopback port
    QTest::addColumn<QStringList>("command");

    const QStringList addQueue = {sbinTool(QStringLiteral("lpadmin")),
                                  QStringLiteral("-p"),
                                  QStringLiteral("Intruder"),
                                  QStringLiteral("-E"),
                                  QStringLiteral("-v"),
                                  QStringLiteral("file:///dev/null")};
    const QStringList deleteQueue = {sbinTool(QStringLiteral("lpadmin")), QStringLiteral("-x"),
                                     QStringLiteral("Alpha")};
    const QStringList setDefault = {sbinTool(QStringLiteral("lpadmin")), QStringLiteral("-d"),
                                    QStringLiteral("Gamma")};
    const QStringList rejectJobs = {sbinTool(QStringLiteral("cupsreject")), QStringLiteral("Gamma")};
    const QStringList rewriteConf = {sbinTool(QStringLiteral("cupsctl")), QStringLiteral("--debug-logging"),
                                     QStringLiteral("--remote-admin")};
    // Every command is tried twice, once over TCP and once over the local socket.
    for (const bool overSocket : {false, true}) {
        const char *route = overSocket ? "local socket" : "TCP";
        QTest::addRow("lpadmin adds a queue, %s", route) << overSocket << addQueue;
        QTest::addRow("lpadmin deletes a queue, %s", route) << overSocket << deleteQueue;
        QTest::addRow("lpadmin sets the default, %s", route) << overSocket << setDefault;
        QTest::addRow("cupsreject stops a queue, %s", route) << overSocket << rejectJobs;
        QTest::addRow("cupsctl rewrites cupsd.conf, %s", route) << overSocket << rewriteConf;
    }
}

void TestCupsFixture::otherUserCannotAdminister()
{
    QFETCH(bool, overSocket);
    QFETCH(QStringList, command);
    // runuser can switch users only for root, so other users skip these rows.
    if (geteuid() != 0)
        QSKIP("only root can run a command as another user; run the suite as root to check this");

    // The socket path is inside the server's folder; otherwise the CUPS_SERVER variable gives the
    // TCP route.
    const QString server =
        overSocket ? spool_.dir() + QStringLiteral("/cupsd.sock") : qEnvironmentVariable("CUPS_SERVER");
    // The other user reaches the server and may ask it things...
    const OtherUserRun query =
        runAsNobody(server, {QStringLiteral("lpstat"), QStringLiteral("-v"), QStringLiteral("Alpha")});
    // This query first shows that "nobody" can reach the server at all, so that a later refusal
    // cannot come from a broken connection.
    QVERIFY(query.finished);
    QCOMPARE(query.output.trimmed(), QStringLiteral("device for Alpha: tallyver-spool:/Alpha"));

    // ...but changes nothing.
    const QString before = serverState(spool_.dir());
    QVERIFY(!before.isEmpty());
    const OtherUserRun run = runAsNobody(server, command);
    QVERIFY(run.finished);
    QVERIFY2(run.exitCode != 0, qPrintable(run.output));
    // Different tools word the denial differently, so any one of these texts is accepted.
    QVERIFY2(run.output.contains(QLatin1String("Unauthorized")) ||
                 run.output.contains(QLatin1String("Forbidden")) ||
                 run.output.contains(QLatin1String("forbidden")) ||
                 run.output.contains(QLatin1String("authentication-canceled")),
             qPrintable(run.output));
    QCOMPARE(serverState(spool_.dir()), before);
}

QTEST_MAIN(TestCupsFixture)
#include "tst_cups_fixture.moc"
