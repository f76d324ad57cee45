// The private CUPS server as Qt's print support sees it: its queues, its
// default, and a printed page arriving at the backend with its copies.

#include "tests/integration/cups/cups_spool.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTest>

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

private:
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
}

void TestCupsFixture::listsQueue()
{
    QFETCH(QString, queue);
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
    const int before = spool_.lastJobId(queue);

    QPrinter printer(QPrinter::HighResolution);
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
    QCOMPARE(job->title, title);
    QCOMPARE(job->copies, copies);
    QCOMPARE(CupsSpool::pdfPageCount(job->pdfPath), 1);
}

void TestCupsFixture::removedQueueDisappears()
{
    // A queue of its own, so the shared ones stay for the other tests.
    const QString queue = QStringLiteral("Scratch");
    QVERIFY(spool_.addQueue(queue));
    QTRY_VERIFY(QPrinterInfo::availablePrinterNames().contains(queue));
    QVERIFY(spool_.removeQueue(queue));
    QTRY_VERIFY(!QPrinterInfo::availablePrinterNames().contains(queue));
    QVERIFY(!CupsSpool::queues().contains(queue));
    QVERIFY(QPrinterInfo::availablePrinterNames().contains(QStringLiteral("Alpha")));
}

QTEST_MAIN(TestCupsFixture)
#include "tst_cups_fixture.moc"
