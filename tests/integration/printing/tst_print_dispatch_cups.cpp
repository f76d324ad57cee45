// Every print reaches a real printer: the program's own forms and dispatch against the private
// CUPS server, reading back the PDFs its queues stored. On the queues with PPDs (US Letter and A4,
// each with its printable margins) the cut lines lie on the stored sheet where 1440 twips to the
// inch from the printable area's top-left corner puts them.
#include "../../support/fake_services.h"
#include "../../support/printed_page.h"
#include "../cups/cups_spool.h"
#include "app/program.h"
#include "art/art.h"
#include "cover/cover_form.h"
#include "forms/control.h"
#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/list_view.h"
#include "forms/mdi_frame.h"
#include "forms/print_request_marker.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"
#include "printing/printer_selection_dialog.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace forms;
using namespace printed_page;

namespace {

// Where the cut lines of a printed form lie on it, in pixels (15 twips) of the form.
struct CutLines
{
    int top;
    int bottom;
    int left;
    int right;
};

// Line1 to Line4 of the shaded page and of the cover.
constexpr CutLines kShadedPage = {3750 / 15, 11910 / 15, 1950 / 15, 9735 / 15};
constexpr CutLines kCover = {3750 / 15, 11985 / 15, 1950 / 15, 9735 / 15};

} // namespace

Q_DECLARE_METATYPE(CutLines)

class TestPrintDispatchCups : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    std::unique_ptr<FormsApp> app_;
    CupsSpool spool_;

    Form *page(const char *name) { return app_->form(QString::fromLatin1(name)); }
    Form *dialog() { return app_->loadedForm(QString::fromLatin1(PrinterSelection4::kName)); }

    void request(const char *form, const char *menu)
    {
        page(form)->menu(QString::fromLatin1(menu))->trigger();
    }

    void choose(const QString &printer, int copies) { choosePrinter(*dialog(), printer, copies); }

    void pressPrint() { qobject_cast<QPushButton *>(dialog()->button("cmdPrint")->widget())->click(); }

    // Prints and returns the job the queue stored.
    CupsSpool::Job printAndWait(const QString &queue)
    {
        const int before = spool_.lastJobId(queue);
        pressPrint();
        const auto job = spool_.waitForJobAfter(queue, before);
        if (!job)
            qFatal("no job arrived on %s", qPrintable(queue));
        return *job;
    }

    void setOffset(Form *p, int sliderValue)
    {
        p->slider("Slider1")->setValue(sliderValue);
        p->timer("Timer1")->setEnabled(true);
        p->timer("Timer1")->tick();
    }

    bool marked(const char *form) { return PrintRequestMarker(*page(form)).isMarked(); }

private Q_SLOTS:
    void initTestCase()
    {
        tallyverInitArt();
        QVERIFY2(spool_.isValid(), "the private CUPS server is not running");
    }

    void init()
    {
        fakes_ = testing::FakeServices();
        // The real print server: the private one.
        app_ = std::make_unique<FormsApp>(fakes_.servicesWith(programServices().printers));
        registerProgramForms(*app_);
        page("frmCheck");
        QTRY_COMPARE(page("frmCheck")->textBox("Text1")->text(), QString("0"));
    }

    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

    void testPrintThenPrintOnTheUnshadedPage()
    {
        request("frmCheck", "mnunoshade");
        request("frmCheck2", "mnutestPrint");
        QVERIFY(dialog());
        const CupsSpool::Job test = printAndWait("Beta"); // the server's default, preselected
        QCOMPARE(CupsSpool::pdfPageCount(test.pdfPath), 1);
        QVERIFY(!imageSizes(test.pdfPath).contains("522x547")); // no page artwork
        QVERIFY(poppler("pdftotext", {test.pdfPath, "-"}).contains("Top"));
        const QImage sheet = rasterise(test.pdfPath);
        QVERIFY(dark(sheet, 100, 249) && dark(sheet, 100, 250)); // the outline 2 pixels wide

        // Back in the Edit view, the only page form showing.
        Form *p = page("frmCheck2");
        QVERIFY(!dialog());
        QVERIFY(p->isVisible());
        QVERIFY(page("frmCheck")->isHidden());
        QVERIFY(page("frmCheckCover")->isHidden());
        QVERIFY(p->control("Picture1")->isVisible());
        QVERIFY(!p->control("Text3")->isVisible());
        QCOMPARE(p->line("Line1")->borderWidth(), 1);
        QVERIFY(!marked("frmCheck2"));

        request("frmCheck2", "mnuPrint");
        const CupsSpool::Job print = printAndWait("Beta");
        QVERIFY(imageSizes(print.pdfPath).contains("522x547"));
        QVERIFY(!poppler("pdftotext", {print.pdfPath, "-"}).contains("Top"));
    }

    void threeCopiesOnAPrinterThatIsNotTheDefault()
    {
        request("frmCheck", "mnuPrint");
        choose("Gamma", 3);
        QCOMPARE(dialog()->textBox("NoCopies")->text(), QString("3"));
        const CupsSpool::Job job = printAndWait("Gamma");
        QCOMPARE(job.copies, 3);
        QCOMPARE(CupsSpool::pdfPageCount(job.pdfPath), 1);
        QVERIFY(!marked("frmCheck"));
        QVERIFY(page("frmCheck")->control("Text100")->isVisible());

        // With no row selected the next print keeps that printer and its copies.
        request("frmCheck", "mnuPrint");
        qobject_cast<QListWidget *>(dialog()->listView("PrinterList")->widget())->clearSelection();
        QCOMPARE(dialog()->listView("PrinterList")->selectedPosition(), 0);
        const CupsSpool::Job again = printAndWait("Gamma");
        QCOMPARE(again.copies, 3);
    }

    void whereTheOutlineLandsOnPaper_data()
    {
        QTest::addColumn<int>("sliderValue");
        QTest::addColumn<int>("topCutLinePx");
        QTest::newRow("offset 0: 3750 twips") << 10 << 250;
        QTest::newRow("offset -10: 4355 twips") << 20 << 290;
        QTest::newRow("offset 10: 3255 twips") << 0 << 217;
    }

    void whereTheOutlineLandsOnPaper()
    {
        QFETCH(int, sliderValue);
        QFETCH(int, topCutLinePx);
        Form *p = page("frmCheck");
        setOffset(p, sliderValue);
        request("frmCheck", "mnuPrint");
        const QImage sheet = rasterise(printAndWait("Beta").pdfPath);
        // Left of the page, the top cut line alone crosses x 100 (1500 twips).
        QVERIFY(qAbs(firstDarkRow(sheet, 100, topCutLinePx - 20, topCutLinePx + 20) - topCutLinePx) <= 1);
        // The page picture starts one pixel inside its bordered box at 1950 twips (x 130): its
        // header rule lies 47 pixels down and its first column rule 46 pixels across.
        const int left = 131;
        const int top = topCutLinePx + 1;
        QVERIFY(dark(sheet, 300, top + 47));
        QVERIFY(!dark(sheet, 300, top + 47 + 3));
        QVERIFY(dark(sheet, left + 46, top + 200));
        QVERIFY(!dark(sheet, left + 46 + 3, top + 200));
    }

    void theCoverPrintsAndComesBackWithoutItsTexts()
    {
        request("frmCheck", "mnucover");
        Form *cover = page("frmCheckCover");
        request("frmCheckCover", "mnuPrint");
        QVERIFY(!cover->control("Text1")->isVisible());
        const CupsSpool::Job job = printAndWait("Beta");
        QCOMPARE(CupsSpool::pdfPageCount(job.pdfPath), 1);
        QVERIFY(poppler("pdftotext", {job.pdfPath, "-"}).contains("Fold / Staple"));
        QVERIFY(cover->isVisible());
        QVERIFY(!cover->control("Text1")->isVisible());
        QVERIFY(!cover->control("Text2")->isVisible());
        QVERIFY(!marked("frmCheckCover")); // its activation cleared the mark
    }

    void theFirstMarkedPageInTheTestOrderPrints()
    {
        request("frmCheck", "mnuPrint");
        qobject_cast<QPushButton *>(dialog()->button("cmdCancel")->widget())->click();
        QVERIFY(!dialog());
        request("frmCheck", "mnunoshade");
        request("frmCheck2", "mnuPrint");
        const CupsSpool::Job job = printAndWait("Beta");
        QVERIFY(imageSizes(job.pdfPath).contains("566x615")); // the shaded page
        QVERIFY(!marked("frmCheck"));
        QVERIFY(marked("frmCheck2"));
        QVERIFY(!page("frmCheck2")->control("Text100")->isVisible());
    }

    void aQueueRemovedWhileTheDialogIsOpen()
    {
        QVERIFY(spool_.addQueue("Scratch"));
        request("frmCheck", "mnuPrint");
        choose("Scratch", 1);
        QVERIFY(spool_.removeQueue("Scratch"));
        pressPrint();
        QCOMPARE(fakes_.messages->shown.size(), 1);
        QCOMPARE(fakes_.messages->shown[0].text,
                 QString("The printer \"Scratch\" is no longer installed. Nothing was printed."));
        QVERIFY(marked("frmCheck"));
        QVERIFY(!page("frmCheck")->control("Text100")->isVisible());
        QVERIFY(dialog()); // a second try is one click away
    }

    // Margins: the printable area's edges from the sheet's, in pixels at 96 dpi.
    void cutLinesLandOneToOne_data()
    {
        QTest::addColumn<QString>("queue");
        QTest::addColumn<QSize>("sheetPx");
        QTest::addColumn<QPoint>("originPx");
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QByteArray>("menu");
        QTest::addColumn<CutLines>("cuts");
        const struct
        {
            const char *queue;
            QSize sheet;
            QPoint origin;
        } queues[] = {
            {"LetterMargins", {816, 1056}, {24, 48}}, // 1/4 inch from the left, 1/2 inch from the top
            {"A4Margins", {794, 1123}, {48, 24}},     // 1/2 inch from the left, 1/4 inch from the top
        };
        const struct
        {
            const char *what;
            const char *form;
            const char *menu;
            CutLines cuts;
        } prints[] = {
            {"shaded page, Print", "frmCheck", "mnuPrint", kShadedPage},
            {"shaded page, Test Print", "frmCheck", "mnutestPrint", kShadedPage},
            {"cover", CoverForm::kName, "mnuPrint", kCover},
        };
        for (const auto &q : queues)
            for (const auto &p : prints)
                QTest::newRow((QByteArray(q.queue) + ", " + p.what).constData())
                    << q.queue << q.sheet << q.origin << QByteArray(p.form) << QByteArray(p.menu) << p.cuts;
    }

    void cutLinesLandOneToOne()
    {
        QFETCH(QString, queue);
        QFETCH(QSize, sheetPx);
        QFETCH(QPoint, originPx);
        QFETCH(QByteArray, form);
        QFETCH(QByteArray, menu);
        QFETCH(CutLines, cuts);
        if (form == CoverForm::kName)
            page(kStartupForm)->bindMenu("mnucover").trigger();
        page(form.constData())->bindMenu(menu.constData()).trigger();
        QVERIFY(dialog());
        choose(queue, 1);
        const CupsSpool::Job job = printAndWait(queue);
        QVERIFY2(fakes_.messages->shown.isEmpty(), qPrintable(fakes_.messages->shown.value(0).text));
        QCOMPARE(CupsSpool::pdfPageCount(job.pdfPath), 1);

        // Kept beside the test's build folder to look at.
        const QImage sheet = rasterise(job.pdfPath);
        sheet.save(
            QStringLiteral("%1-%2-%3.png").arg(queue, QString::fromLatin1(form), QString::fromLatin1(menu)));
        QCOMPARE(sheet.size(), sheetPx);

        // Each cut line found where it should be, to within a pixel: the horizontal ones left of
        // the page, the vertical ones above it (where nothing else is printed).
        const int x0 = originPx.x();
        const int y0 = originPx.y();
        auto near = [](int found, int expected) {
            return qAbs(found - expected) <= 1
                       ? QString()
                       : QStringLiteral("found %1, expected %2").arg(found).arg(expected);
        };
        const int top = firstDarkRow(sheet, x0 + 100, y0 + cuts.top - 20, y0 + cuts.top + 20);
        QVERIFY2(near(top, y0 + cuts.top).isEmpty(), qPrintable("top: " + near(top, y0 + cuts.top)));
        const int bottom = firstDarkRow(sheet, x0 + 100, y0 + cuts.bottom - 20, y0 + cuts.bottom + 20);
        QVERIFY2(near(bottom, y0 + cuts.bottom).isEmpty(),
                 qPrintable("bottom: " + near(bottom, y0 + cuts.bottom)));
        const int left = firstDarkColumn(sheet, y0 + 50, x0 + cuts.left - 20, x0 + cuts.left + 20);
        QVERIFY2(near(left, x0 + cuts.left).isEmpty(), qPrintable("left: " + near(left, x0 + cuts.left)));
        const int right = firstDarkColumn(sheet, y0 + 50, x0 + cuts.right - 20, x0 + cuts.right + 20);
        QVERIFY2(near(right, x0 + cuts.right).isEmpty(),
                 qPrintable("right: " + near(right, x0 + cuts.right)));

        // Nothing above or left of the printable area.
        QCOMPARE(darkIn(sheet, QRect(0, 0, sheetPx.width(), y0)), 0);
        QCOMPARE(darkIn(sheet, QRect(0, 0, x0, sheetPx.height())), 0);
    }
    void aQueueAddedWhileTheDialogIsOpenChangesNothing()
    {
        request("frmCheck", "mnuPrint");
        choose("Gamma", 1);
        QVERIFY(spool_.addQueue("Aardvark")); // listed before Gamma from now on
        const CupsSpool::Job job = printAndWait("Gamma");
        QVERIFY(spool_.removeQueue("Aardvark"));
        QVERIFY(fakes_.messages->shown.isEmpty());
        QCOMPARE(CupsSpool::pdfPageCount(job.pdfPath), 1);
        QVERIFY(!marked("frmCheck"));
    }
};

QTEST_MAIN(TestPrintDispatchCups)
#include "tst_print_dispatch_cups.moc"
