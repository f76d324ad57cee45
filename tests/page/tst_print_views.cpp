/*
 * Qt Test cases that trigger Print and Test Print on the two register pages. They check which
 * controls each request hides or shows, the width of the four outline lines, the print-request
 * marker and the printer-selection dialog. init builds a new FormsApp over freshly reset services
 * with two printers, registers the program's forms, counts every load of the dialog through
 * formLoaded and looks up frmCheck, so each test starts from the edit view. cleanup fails the test
 * if any window is still open after the program closes. Most assertions compare the set of visible
 * control names taken before and after a request, so they measure only what that request changed.
 */
#include "../support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/control.h"
#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/print_request_marker.h"
#include "forms/widget_controls.h"
#include "printing/printer_selection_dialog.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QTest>

using namespace forms;

namespace {

// Name of the printer-selection form, used to look up the loaded dialog, unload it and recognise
// its formLoaded signals.
const QString kDialog = QString::fromLatin1(PrinterSelection4::kName);

// Snapshot of the names of the controls that report visible right now; set differences between two
// snapshots give what a request hid (before - after) and showed (after - before).
QSet<QString> visibleControls(const Form *page)
{
    QSet<QString> out;
    for (const Control *c : page->controls())
        if (c->isVisible())
            out.insert(c->name());
    return out;
}

// Builds stem followed by each number from first to last inclusive: named("Label", 3, 5) gives
// Label3, Label4 and Label5, and first greater than last gives an empty set.
QSet<QString> named(const char *stem, int first, int last)
{
    QSet<QString> out;
    for (int n = first; n <= last; ++n)
        out.insert(QString::fromLatin1(stem) + QString::number(n));
    return out;
}

// Returns Line1's border width only when Line2, Line3 and Line4 share it, otherwise -1, so one
// comparison checks that the whole outline switched together.
int outlineWidth(const Form *page)
{
    const int w = page->line("Line1")->borderWidth();
    for (const char *n : {"Line2", "Line3", "Line4"})
        if (page->line(n)->borderWidth() != w)
            return -1;
    return w;
}

} // namespace

// Print and Test Print switch a register page into its print views; nothing but a print
// brings it back.
class TestPrintViews : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    // Rebuilt in every init, so no form state carries from one test into the next.
    std::unique_ptr<FormsApp> app_;
    // Number of formLoaded signals that named the dialog since the last init.
    int dialogLoads_ = 0;

    Form *page(const QString &name) { return app_->form(name); }
    void request(const QString &form, const char *menu)
    {
        // Triggers the page's menu action found by its control name, the same path a menu click
        // takes.
        page(form)->menu(QString::fromLatin1(menu))->trigger();
    }
    // Cancels by unloading whichever dialog instance is currently loaded; callers use it only
    // right after a request has opened one.
    void cancelDialog() { app_->unload(app_->loadedForm(kDialog)); }

private Q_SLOTS:
    // Art is set up once for the whole run, before any form is built.
    void initTestCase() { tallyverInitArt(); }

    void init()
    {
        fakes_ = testing::FakeServices();
        // Two printers plus an entry naming Beta, so a Print request finds printers and opens the
        // dialog instead of the no-printer message.
        fakes_.printers->names = {"Alpha", "Beta"};
        fakes_.printers->entry = "Beta,,,";
        app_ = std::make_unique<FormsApp>(fakes_.services());
        registerProgramForms(*app_);
        dialogLoads_ = 0;
        connect(app_.get(), &FormsApp::formLoaded, this,
                [this](const QString &name) { dialogLoads_ += name == kDialog; });
        // The result is discarded; frmCheck is looked up here so that it exists before any test
        // body runs.
        page("frmCheck");
    }

    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

    // Per row: the page and menu item to request, how many controls the request hides, which
    // controls it newly shows, and the outline width afterwards. Print hides 50, shows nothing and
    // leaves width 1. Test Print hides 43, shows Text3 and sets width 2. Both pages behave the
    // same.
    void requestsFromTheEditView_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("menu");
        QTest::addColumn<int>("hidden");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<int>("width");
        QTest::newRow("shaded page, Print") << "frmCheck"
                                            << "mnuPrint" << 50 << QStringList() << 1;
        QTest::newRow("shaded page, Test Print") << "frmCheck"
                                                 << "mnutestPrint" << 43 << QStringList{"Text3"} << 2;
        QTest::newRow("unshaded page, Print") << "frmCheck2"
                                              << "mnuPrint" << 50 << QStringList() << 1;
        QTest::newRow("unshaded page, Test Print") << "frmCheck2"
                                                   << "mnutestPrint" << 43 << QStringList{"Text3"} << 2;
    }

    void requestsFromTheEditView()
    {
        QFETCH(QString, form);
        QFETCH(QString, menu);
        QFETCH(int, hidden);
        QFETCH(QStringList, shown);
        QFETCH(int, width);
        Form *p = page(form);
        const QSet<QString> before = visibleControls(p);
        request(form, qPrintable(menu));
        const QSet<QString> after = visibleControls(p);

        QCOMPARE((before - after).size(), hidden);
        // QSet order is unspecified; this comparison relies on at most one name being newly shown.
        QCOMPARE(QStringList((after - before).values()), shown);
        QCOMPARE(outlineWidth(p), width);
        QVERIFY(PrintRequestMarker(*p).isMarked());
        QVERIFY(app_->loadedForm(kDialog)->isVisible());

        // What stays on the sheet in either view.
        QSet<QString> kept = named("Label", 3, 23) + named("Label", 24, 28) + named("Picture", 2, 11);
        kept +=
            {"Line1", "Line2", "Line3", "Line4", "Line5", "Slider1", "Shape5", "Text1", "Label240", "Label1"};
        if (form == "frmCheck")
            kept += {"Restxt", "Label2"};
        // Every control in kept must still be visible after the request.
        QVERIFY((kept - after).isEmpty());
        const bool test = menu == "mnutestPrint";
        // Picture1 shows only in the Print view, Text4 only in the Test Print view, and Label29 to
        // Label35 all show only in Test Print; Text300–305, Line6–21 and Shape1–4 are hidden in
        // both views.
        QCOMPARE(after.contains("Picture1"), !test);
        QCOMPARE(after.contains("Text4"), test);
        QCOMPARE((named("Label", 29, 35) - after).isEmpty(), test);
        QVERIFY(((named("Text", 300, 305) + named("Line", 6, 21) + named("Shape", 1, 4)) & after).isEmpty());
    }

    // A cancelled Test Print followed by Print keeps what each hid. Picture1 is hidden by Print,
    // Text3 stays shown from Test Print, and the width is 1 because Print came last.
    void testPrintCancelThenPrintAddsUp()
    {
        Form *p = page("frmCheck");
        request("frmCheck", "mnutestPrint");
        cancelDialog();
        request("frmCheck", "mnuPrint");
        QVERIFY(!p->control("Picture1")->isVisible());
        QVERIFY(p->control("Text3")->isVisible());
        QCOMPARE(outlineWidth(p), 1);
        QVERIFY(!p->control("Text4")->isVisible());
        QVERIFY(!p->control("Label29")->isVisible());
    }

    // The reverse order: the width is 2 from the later Test Print, yet Picture1 stays hidden from
    // the earlier Print, because nothing but a print shows controls again.
    void printCancelThenTestPrintAddsUp()
    {
        Form *p = page("frmCheck2");
        request("frmCheck2", "mnuPrint");
        cancelDialog();
        request("frmCheck2", "mnutestPrint");
        QVERIFY(!p->control("Picture1")->isVisible());
        QVERIFY(p->control("Text3")->isVisible());
        QCOMPARE(outlineWidth(p), 2);
        QVERIFY(!p->control("Text4")->isVisible());
        QVERIFY(!p->control("Label35")->isVisible());
    }

    // A second Print while the dialog is open reuses the same instance (one load in all) and hides
    // nothing more.
    void aSecondRequestWhileTheDialogIsOpenReusesIt()
    {
        Form *p = page("frmCheck");
        request("frmCheck", "mnuPrint");
        const QSet<QString> first = visibleControls(p);
        Form *dialog = app_->loadedForm(kDialog);
        request("frmCheck", "mnuPrint");
        QCOMPARE(app_->loadedForm(kDialog), dialog);
        QCOMPARE(dialogLoads_, 1);
        QCOMPARE(visibleControls(p), first);
    }

    // inPrintViewWhenTold states whether the page has already switched to the print view when the
    // message appears, read from the title Text2 at that moment. serverDown, when set, is the
    // error the printer listing reports.
    void noPrinterInstalled_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<bool>("inPrintViewWhenTold");
        QTest::addColumn<QString>("serverDown");
        QTest::newRow("shaded page: the message over the Edit view") << "frmCheck" << false << QString();
        QTest::newRow("unshaded page: the message over the print view") << "frmCheck2" << true << QString();
        QTest::newRow("unshaded page, print server down")
            << "frmCheck2" << true << QString("The print server cannot be reached.");
    }

    void noPrinterInstalled()
    {
        QFETCH(QString, form);
        QFETCH(bool, inPrintViewWhenTold);
        QFETCH(QString, serverDown);
        fakes_.printers->names.clear();
        fakes_.printers->listFailure = serverDown;
        Form *p = page(form);
        bool titleShownWhenTold = false;
        // whileShown runs while the message is up, so it records the title's visibility at that
        // instant rather than afterwards.
        fakes_.messages->whileShown = [&] { titleShownWhenTold = p->control("Text2")->isVisible(); };
        request(form, "mnuPrint");
        QCOMPARE(fakes_.messages->shown.size(), 1);
        if (!serverDown.isEmpty())
            QCOMPARE(fakes_.messages->shown[0].text, serverDown);
        // The shaded page warns over its edit view, the unshaded one over its print view. In every
        // row the dialog never loads, the marker is still set, the title ends up hidden and no job
        // is queued.
        QCOMPARE(titleShownWhenTold, !inPrintViewWhenTold);
        QVERIFY(!app_->isLoaded(kDialog));
        QVERIFY(PrintRequestMarker(*p).isMarked());
        QVERIFY(!p->control("Text2")->isVisible());
        QVERIFY(fakes_.printers->jobs.isEmpty());
    }

    // Moving the slider to 20 and letting Timer1 tick once repositions Picture1 to top 4355 and
    // Text3 to 4370, while Picture1 stays hidden in the Test Print view.
    void theSliderStillMovesThePageInAPrintView()
    {
        Form *p = page("frmCheck");
        request("frmCheck", "mnutestPrint");
        p->slider("Slider1")->setValue(20);
        p->timer("Timer1")->setEnabled(true);
        p->timer("Timer1")->tick();
        QCOMPARE(p->control("Picture1")->top(), 4355);
        QCOMPARE(p->control("Text3")->top(), 4370);
        QVERIFY(!p->control("Picture1")->isVisible());
    }

    // After a cancelled Print, switching to the unshaded page and back brings the title Text2
    // back. Text100 stays hidden and the page is still marked.
    void activationBringsBackTheTitleOnly()
    {
        Form *p = page("frmCheck");
        request("frmCheck", "mnuPrint");
        cancelDialog();
        request("frmCheck", "mnunoshade");
        request("frmCheck2", "mnushade");
        QVERIFY(p->control("Text2")->isVisible());
        QVERIFY(!p->control("Text100")->isVisible());
        QVERIFY(PrintRequestMarker(*p).isMarked());
    }
};

QTEST_MAIN(TestPrintViews)
#include "tst_print_views.moc"
