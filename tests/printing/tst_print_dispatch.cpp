// The print dispatch on the program's own forms, with fake printers: which printer a job goes
// to, how often the print server is asked, and what the user is told when a print fails.
#include "../support/fake_services.h"
#include "../support/printed_page.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/list_view.h"
#include "forms/print_request_marker.h"
#include "forms/widget_controls.h"
#include "printing/print_dispatch.h"
#include "printing/printer_selection_dialog.h"

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace forms;

// Drives the program's forms through their print menus against FakeServices and reads the outcome
// from what the fakes recorded: printer-list and paper queries, submitted jobs and shown messages.
class TestPrintDispatch : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    std::unique_ptr<FormsApp> app_;

    // Looks a page up by name through FormsApp::form, which loads it if needed.
    Form *page(const char *name) { return app_->form(QString::fromLatin1(name)); }
    // Returns null once the selection dialog has been unloaded; several tests use that to tell
    // whether it is still open.
    PrinterSelection4 *dialog()
    {
        return qobject_cast<PrinterSelection4 *>(
            app_->loadedForm(QString::fromLatin1(PrinterSelection4::kName)));
    }
    // Triggers the named menu action on a page, which is how each test starts a print request.
    void request(const char *form, const char *menu)
    {
        page(form)->menu(QString::fromLatin1(menu))->trigger();
    }
    // Reads the page's print-request marker; a cleared marker after Print means the request was
    // handled.
    bool marked(const char *form) { return PrintRequestMarker(*page(form)).isMarked(); }
    // A page counts as in its print view while its Text100 control is hidden.
    bool inPrintView(const char *form) { return !page(form)->control("Text100")->isVisible(); }

    void choose(const QString &printer, int copies)
    {
        printed_page::choosePrinter(*dialog(), printer, copies);
    }
    // Clearing the selection leaves the dialog with no chosen row, so Print must fall back to a
    // default.
    void chooseNoRow() { dialog()->listView("PrinterList")->listWidget()->clearSelection(); }
    // Clicks the real push button, so Print runs through the button's own click handling.
    void pressPrint() { qobject_cast<QPushButton *>(dialog()->button("cmdPrint")->widget())->click(); }

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    // Each test gets fresh fakes and a freshly built program, so counters such as listQueries
    // start at zero.
    void init()
    {
        fakes_ = testing::FakeServices();
        fakes_.printers->names = {"Alpha", "Beta", "Gamma"};
        // Makes Beta the default printer; noRowChosenPrintsOnTheCurrentPrinter expects an unchosen
        // print to go to Beta.
        fakes_.printers->entry = "Beta,Generic PDF,cups";
        app_ = std::make_unique<FormsApp>(fakes_.services());
        registerProgramForms(*app_);
        // Loads frmCheck so every test starts with that page; its menus are the entry points for
        // the other pages.
        page("frmCheck");
    }

    // closeProgram deletes the forms and flushes deferred deletes, so any window still open
    // afterwards fails the test.
    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

    // A successful print ends with the dialog unloaded, the marker cleared and the page back out
    // of its print view.
    void onePrintAsksTheServerOnceForEachThing()
    {
        request("frmCheck", "mnuPrint");
        choose("Gamma", 3);
        pressPrint();
        QVERIFY(fakes_.messages->shown.isEmpty());
        QCOMPARE(fakes_.printers->listQueries, 1); // the dialog's list as it opened
        QCOMPARE(fakes_.printers->paperQueries, QStringList{"Gamma"});
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QCOMPARE(fakes_.printers->jobs[0].printer, QString("Gamma"));
        QCOMPARE(fakes_.printers->jobs[0].copies, 3);
        QVERIFY(!dialog());
        QVERIFY(!marked("frmCheck"));
        QVERIFY(!inPrintView("frmCheck"));
    }

    void theChosenRowIsFoundByItsName_data()
    {
        QTest::addColumn<QStringList>("installedMeanwhile");
        QTest::newRow("a printer added in front") << QStringList{"Aardvark", "Alpha", "Beta", "Gamma"};
        QTest::newRow("a printer before it removed") << QStringList{"Beta", "Gamma"};
        QTest::newRow("the order changed") << QStringList{"Gamma", "Beta", "Alpha"};
    }

    // The installed printers change between choosing and pressing Print, so the job can reach
    // Gamma only if the chosen row is matched by its text. For example, with Aardvark added,
    // position 3 holds Beta, yet the job must still go to Gamma.
    void theChosenRowIsFoundByItsName()
    {
        QFETCH(QStringList, installedMeanwhile);
        request("frmCheck", "mnuPrint");
        choose("Gamma", 1);
        fakes_.printers->names = installedMeanwhile;
        pressPrint();
        // On failure this prints the first message shown; value(0) gives an empty text when none
        // was shown.
        QVERIFY2(fakes_.messages->shown.isEmpty(), qPrintable(fakes_.messages->shown.value(0).text));
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QCOMPARE(fakes_.printers->jobs[0].printer, QString("Gamma"));
    }

    // One row per failure route: printer gone (paper() fails), paper() failing with a reason, and
    // submit() refusing. Each expected message is the reason followed by one " Nothing was
    // printed.".
    void aFailedPrintIsToldAndLeavesThePageWaiting_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QString>("paperFailure");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<bool>("gammaRemoved");
        QTest::addColumn<QString>("message");
        QTest::newRow("shaded page, printer removed while the dialog was open")
            << QByteArray("frmCheck") << ""
            << "" << true << "The printer \"Gamma\" is no longer installed. Nothing was printed.";
        QTest::newRow("unshaded page, server silent on the paper")
            << QByteArray("frmCheck2") << "The print server does not answer."
            << "" << false << "The print server does not answer. Nothing was printed.";
        QTest::newRow("job refused, the server's text without a stop")
            << QByteArray("frmCheck") << ""
            << "The printer \"Gamma\" did not take the job: Request Entity Too Large" << false
            << "The printer \"Gamma\" did not take the job: Request Entity Too Large. Nothing was printed.";
        QTest::newRow("job refused, the server's text with its stop")
            << QByteArray("frmCheck2") << ""
            << "The printer \"Gamma\" did not take the job: Forbidden." << false
            << "The printer \"Gamma\" did not take the job: Forbidden. Nothing was printed.";
    }

    void aFailedPrintIsToldAndLeavesThePageWaiting()
    {
        QFETCH(QByteArray, form);
        QFETCH(QString, paperFailure);
        QFETCH(QString, refusal);
        QFETCH(bool, gammaRemoved);
        QFETCH(QString, message);
        const char *name = form.constData();
        // frmCheck2 is reached only through frmCheck's mnunoshade menu, so that runs before its
        // own print menu.
        if (form == "frmCheck2")
            request("frmCheck", "mnunoshade");
        request(name, "mnutestPrint");
        choose("Gamma", 2);
        // The failures are set after choosing, so opening the dialog and choosing still succeed
        // and only the Print step meets them.
        fakes_.printers->paperFailure = paperFailure;
        fakes_.printers->refusal = refusal;
        if (gammaRemoved)
            fakes_.printers->names.removeAll("Gamma");
        pressPrint();

        // After a failure the request is kept: one message, no job, the page still marked and in
        // its print view, and the dialog left open.
        QCOMPARE(fakes_.messages->shown.size(), 1);
        QCOMPARE(fakes_.messages->shown[0].text, message);
        QVERIFY(fakes_.printers->jobs.isEmpty());
        QVERIFY(marked(name));
        QVERIFY(inPrintView(name));
        QVERIFY(page(name)->control("Text3")->isVisible()); // still in its TestPrint view
        QVERIFY(dialog());                                  // a second try is one click away
        QVERIFY(page(name)->isVisible());

        // Once the server takes it, the same page prints from the same dialog.
        fakes_.printers->paperFailure.clear();
        fakes_.printers->refusal.clear();
        fakes_.printers->names = {"Alpha", "Beta", "Gamma"};
        // The retry uses the same dialog without choosing again, so the 2 copies checked below
        // must have been kept from the failed attempt.
        pressPrint();
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QCOMPARE(fakes_.printers->jobs[0].copies, 2);
        QVERIFY(!marked(name));
        QVERIFY(!dialog());
    }

    // Three dialog openings produce three list queries, because the list is read once each time
    // the dialog opens.
    void noRowChosenPrintsOnTheCurrentPrinter()
    {
        // Never chosen: the default printer of the list the dialog took.
        request("frmCheck", "mnuPrint");
        chooseNoRow();
        pressPrint();
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QCOMPARE(fakes_.printers->jobs[0].printer, QString("Beta"));
        QCOMPARE(fakes_.printers->jobs[0].copies, 1);

        // Chosen once: that printer and its copies stay, whatever the default is now.
        request("frmCheck", "mnuPrint");
        choose("Alpha", 5);
        pressPrint();
        // Moves the default to Gamma; the third job still goes to Alpha with 5 copies, so an
        // earlier choice outranks the new default.
        fakes_.printers->entry = "Gamma,,,";
        request("frmCheck", "mnuPrint");
        chooseNoRow();
        pressPrint();
        QCOMPARE(fakes_.printers->jobs.size(), 3);
        QCOMPARE(fakes_.printers->jobs[2].printer, QString("Alpha"));
        QCOMPARE(fakes_.printers->jobs[2].copies, 5);
        QCOMPARE(fakes_.printers->listQueries, 3);
    }

    // With an entry of ",,," there is no default, so the print stops before any paper is asked for
    // and the request stays pending.
    void noRowAndNoDefaultPrinter()
    {
        fakes_.printers->entry = ",,,";
        request("frmCheck", "mnuPrint");
        pressPrint();
        QCOMPARE(fakes_.messages->shown.size(), 1);
        QCOMPARE(fakes_.messages->shown[0].text,
                 QString("There is no default printer. Nothing was printed."));
        QVERIFY(fakes_.printers->paperQueries.isEmpty());
        QVERIFY(marked("frmCheck"));
        QVERIFY(dialog());
    }

    void noMarkedFormDoesNothing()
    {
        request("frmCheck", "mnuPrint");
        // With the marker cleared, no page is waiting, so Print must neither query paper nor show
        // a message, and the dialog stays open.
        PrintRequestMarker(*page("frmCheck")).clear();
        pressPrint();
        QVERIFY(fakes_.messages->shown.isEmpty());
        QVERIFY(fakes_.printers->paperQueries.isEmpty());
        QVERIFY(dialog());
    }

    // After printing the unshaded page, only frmCheck2 is left visible; frmCheck and frmCheckCover
    // are hidden.
    void theUnshadedPageComesBackAlone()
    {
        request("frmCheck", "mnunoshade");
        request("frmCheck2", "mnuPrint");
        pressPrint();
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QVERIFY(page("frmCheck2")->isVisible());
        QVERIFY(page("frmCheck")->isHidden());
        QVERIFY(page("frmCheckCover")->isHidden()); // loaded by its marker test, hidden again
        QVERIFY(!marked("frmCheck2"));
        QVERIFY(!inPrintView("frmCheck2"));
    }

    // The cover stays visible after its print, and its Text1 and Text2 stay hidden, unlike the
    // other pages, which leave their print view.
    void theCoverKeepsItsPrintViewAfterItsPrint()
    {
        request("frmCheck", "mnucover");
        Form *cover = page("frmCheckCover");
        request("frmCheckCover", "mnuPrint");
        pressPrint();
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QVERIFY(cover->isVisible());
        QVERIFY(!marked("frmCheckCover")); // its activation cleared it
        QVERIFY(!cover->control("Text1")->isVisible());
        QVERIFY(!cover->control("Text2")->isVisible());
    }

    // The rows expect trailing blanks to be trimmed, a full stop added only when the reason ends
    // without a stop or an exclamation, and " Nothing was printed." appended; for example,
    // "Forbidden.  " becomes "Forbidden. Nothing was printed.".
    void messagesEndWithOneFullStop_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("message");
        QTest::newRow("a sentence") << "The print server cannot be reached."
                                    << "The print server cannot be reached. Nothing was printed.";
        QTest::newRow("server text without a stop") << "Request Entity Too Large"
                                                    << "Request Entity Too Large. Nothing was printed.";
        QTest::newRow("trailing blanks") << "Forbidden.  "
                                         << "Forbidden. Nothing was printed.";
        QTest::newRow("an exclamation") << "Out of paper!"
                                        << "Out of paper! Nothing was printed.";
    }

    // Calls the message builder directly, with no dialog or fakes involved.
    void messagesEndWithOneFullStop()
    {
        QFETCH(QString, reason);
        QFETCH(QString, message);
        QCOMPARE(printing::nothingPrintedMessage(reason), message);
    }
};

QTEST_MAIN(TestPrintDispatch)
#include "tst_print_dispatch.moc"
