// Prints land 1:1 on the queue's own paper: the program's forms and dispatch print to the private
// CUPS server's queues with PPDs (US Letter and A4, each with its printable margins), and the cut
// lines on the sheet the queue stored lie where 1440 twips to the inch from the printable area's
// top-left corner puts them.
#include "../../support/fake_services.h"
#include "../../support/printed_page.h"
#include "../cups/cups_spool.h"
#include "app/program.h"
#include "art/art.h"
#include "cover/cover_form.h"
#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/widget_controls.h"
#include "printing/printer_selection_dialog.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPushButton>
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

class TestPrintPaperCups : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    std::unique_ptr<FormsApp> app_;
    CupsSpool spool_;

    Form *form(const char *name) { return app_->form(QString::fromLatin1(name)); }
    Form *dialog() { return app_->loadedForm(QString::fromLatin1(PrinterSelection4::kName)); }

private Q_SLOTS:
    void initTestCase()
    {
        tallyverInitArt();
        QVERIFY2(spool_.isValid(), "the private CUPS server is not running");
    }

    void init()
    {
        fakes_ = testing::FakeServices();
        Services services = programServices(); // the real print server: the private one
        services.screen = fakes_.screen;
        services.messages = fakes_.messages;
        services.fileDialogs = fakes_.files;
        services.quit = [] {};
        app_ = std::make_unique<FormsApp>(services);
        registerProgramForms(*app_);
        form(kStartupForm)->bindTimer("Timer1").tick(); // the page placed at offset 0
    }

    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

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
        for (const auto &q : queues) {
            QTest::addRow("%s, shaded page, Print", q.queue)
                << q.queue << q.sheet << q.origin << QByteArray("frmCheck") << QByteArray("mnuPrint")
                << kShadedPage;
            QTest::addRow("%s, shaded page, Test Print", q.queue)
                << q.queue << q.sheet << q.origin << QByteArray("frmCheck") << QByteArray("mnutestPrint")
                << kShadedPage;
            QTest::addRow("%s, cover", q.queue)
                << q.queue << q.sheet << q.origin << QByteArray(CoverForm::kName) << QByteArray("mnuPrint")
                << kCover;
        }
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
            this->form(kStartupForm)->bindMenu("mnucover").trigger();
        this->form(form.constData())->bindMenu(menu.constData()).trigger();
        QVERIFY(dialog());
        choosePrinter(*dialog(), queue, 1);
        const int before = spool_.lastJobId(queue);
        qobject_cast<QPushButton *>(dialog()->button("cmdPrint")->widget())->click();
        QVERIFY2(fakes_.messages->shown.isEmpty(), qPrintable(fakes_.messages->shown.value(0).text));
        const std::optional<CupsSpool::Job> job = spool_.waitForJobAfter(queue, before);
        QVERIFY2(job, "no job arrived");
        QCOMPARE(CupsSpool::pdfPageCount(job->pdfPath), 1);

        // Kept beside the test's build folder to look at.
        const QImage sheet = rasterise(job->pdfPath);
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
};

QTEST_MAIN(TestPrintPaperCups)
#include "tst_print_paper_cups.moc"
