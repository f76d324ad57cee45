/*
 * Qt Test cases for the register pages' behaviour outside printing: how the MDI frame is sized
 * from the screen width, the texts and controls filled on load, switching between the shaded and
 * unshaded pages, the Cover and Help menus, and how Exit and closing the frame end the program.
 * Each test sets any screen size it needs on program_.fakes before program_.start(). It then
 * drives the pages through menu clicks or app().show and reads back frame size, caption, text
 * boxes and the recorded messages. cleanup fails the test when program_.end() reports a window
 * that is still open.
 */
#include "tst_register_page_support.h"

#include "art/art.h"
#include "cover/cover_form.h"
#include "forms/form_timer.h"
#include "forms/mdi_frame.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"

#include <QAction>
#include <QSignalSpy>
#include <QTest>

using namespace forms;
using page_testing::kShaded;
using page_testing::kUnshaded;

namespace {

// Compared whole, so any change to the wording of the program's message fails the size tests.
const QString kNarrowScreen =
    QStringLiteral("TallyverPrinter only works on Screen Resolutions equal to, or greater than, 1024x768)");
// Help text as shown, including its three leading spaces.
const QString kHelp =
    QStringLiteral("   If this does not print good, your print settings might have to be changed. "
                   "Best results are on a Laser Printer.");

} // namespace

class TestRegisterPageBehaviour : public QObject
{
    Q_OBJECT

    testing::ProgramFixture program_;

    FormsApp &app() { return *program_.app; }
    MdiFrame *frame() { return app().loadedFrame(); }
    // Returns the page object from the fixture by form name; tests call it after program_.start().
    RegisterPageForm *page(const char *name) { return program_.page(name); }
    QString text(const char *form, const char *box)
    {
        // Reads the current text of a named text box on a named page.
        return page(form)->textBox(QString::fromLatin1(box))->text();
    }
    // Triggers a page's menu action by its control name.
    void click(const char *form, const char *menu) { page(form)->menu(QString::fromLatin1(menu))->trigger(); }
    // Messages shown so far, in order; each entry keeps its text, icon and title.
    const QList<testing::ShownMessage> &messages() { return program_.fakes.messages->shown; }

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void cleanup() { QVERIFY2(program_.end(), "a window outlived its test"); }

    // One row at each tier's lowest width and one just below it, with the height fixed at 768.
    // Widths of 1600 and up give 24000 x 17500 twips, 1400–1599 give 21000 x 15250, 1280–1399 give
    // 18400 x 13100 and 1024–1279 give 15400 x 11100. Below 1024 the frame keeps 15240 x 10590 and
    // one warning appears.
    void frameSizeFollowsTheScreenWidth_data()
    {
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("narrow");
        QTest::newRow("1600: widest tier") << 1600 << 24000 << 17500 << false;
        QTest::newRow("1599: just below it") << 1599 << 21000 << 15250 << false;
        QTest::newRow("1400: second tier") << 1400 << 21000 << 15250 << false;
        QTest::newRow("1399: just below it") << 1399 << 18400 << 13100 << false;
        QTest::newRow("1280: third tier") << 1280 << 18400 << 13100 << false;
        QTest::newRow("1279: just below it") << 1279 << 15400 << 11100 << false;
        QTest::newRow("1024: narrowest tier") << 1024 << 15400 << 11100 << false;
        QTest::newRow("1023: too narrow, design size kept") << 1023 << 15240 << 10590 << true;
    }

    void frameSizeFollowsTheScreenWidth()
    {
        QFETCH(int, screenWidth);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, narrow);
        program_.fakes.screen->widthPx = screenWidth;
        program_.fakes.screen->heightPx = 768;
        program_.start();
        // Restxt reads the measured screen as "width x height".
        QCOMPARE(text(kShaded, "Restxt"), QStringLiteral("%1 x 768").arg(screenWidth));
        QCOMPARE(frame()->widthTwips(), width);
        QCOMPARE(frame()->heightTwips(), height);
        if (!narrow) {
            QVERIFY(messages().isEmpty());
            return;
        }
        // The narrow warning appears once, with no icon and an empty title.
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().text, kNarrowScreen);
        QCOMPARE(messages().first().icon, MessageIcon::None);
        QCOMPARE(messages().first().title, QString());
        QVERIFY(page(kShaded)->isVisible()); // the page goes on
    }

    // The 1280 x 720 row lands in the 1280 tier even though its height is lower than usual, so the
    // tier depends only on the width.
    void onlyTheWidthCounts_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("readOut");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("1024 x 768") << QSize(1024, 768) << "1024 x 768" << 15400 << 11100;
        QTest::newRow("1280 x 720, lower than usual") << QSize(1280, 720) << "1280 x 720" << 18400 << 13100;
    }

    // Same sizing as the width tiers, with the actual height echoed in Restxt and no message
    // either way.
    void onlyTheWidthCounts()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, readOut);
        QFETCH(int, width);
        QFETCH(int, height);
        program_.fakes.screen->widthPx = screen.width();
        program_.fakes.screen->heightPx = screen.height();
        program_.start();
        QCOMPARE(text(kShaded, "Restxt"), readOut);
        QCOMPARE(frame()->widthTwips(), width);
        QCOMPARE(frame()->heightTwips(), height);
        QVERIFY(messages().isEmpty());
    }

    // Text typed into Restxt and a frame resized by hand are both replaced on the shaded page's
    // next activation. The readout is measured again from the screen (1280 x 1024 in the default
    // fixture) and the frame returns to that width's 18400 x 13100 tier.
    void typedReadOutHasNoEffect()
    {
        program_.start();
        RegisterPageForm *shaded = page(kShaded);
        shaded->textBox(QStringLiteral("Restxt"))->setText(QStringLiteral("800 x 600"));
        frame()->setWidthTwips(20000); // sized by hand meanwhile
        click(kShaded, "mnunoshade");
        click(kUnshaded, "mnushade");
        QCOMPARE(text(kShaded, "Restxt"), QStringLiteral("1280 x 1024"));
        QCOMPARE(frame()->widthTwips(), 18400);
        QCOMPARE(frame()->heightTwips(), 13100);
        QVERIFY(messages().isEmpty());
    }

    // With an 800 x 600 screen, start warns once; activating the unshaded page adds nothing, and
    // returning to the shaded page warns a second time.
    void narrowScreenWarnsOnEveryActivation()
    {
        program_.fakes.screen->widthPx = 800;
        program_.fakes.screen->heightPx = 600;
        program_.start();
        click(kShaded, "mnunoshade");
        QCOMPARE(messages().size(), 1); // the unshaded page measures nothing
        click(kUnshaded, "mnushade");
        QCOMPARE(messages().size(), 2);
        QCOMPARE(messages().last().text, kNarrowScreen);
        QCOMPARE(text(kShaded, "Restxt"), QStringLiteral("800 x 600"));
        QCOMPARE(frame()->caption(), QStringLiteral("Tallyver Printer"));
    }

    // On a maximized frame the shaded activation still updates the readout to 1600 x 1024, sets
    // the caption and shows the title Text2, but the frame stays maximized at the same pixel size.
    void maximizedFrameKeepsItsSizeButTheRestRuns()
    {
        program_.start();
        frame()->showMaximized();
        QVERIFY(frame()->isMaximized());
        const QSize before = frame()->size();
        page(kShaded)->control(QStringLiteral("Text2"))->setVisible(false);
        program_.fakes.screen->widthPx = 1600;
        click(kShaded, "mnunoshade");
        click(kUnshaded, "mnushade");
        QCOMPARE(text(kShaded, "Restxt"), QStringLiteral("1600 x 1024"));
        QCOMPARE(frame()->caption(), QStringLiteral("Tallyver Printer"));
        QVERIFY(page(kShaded)->control(QStringLiteral("Text2"))->isVisible());
        QVERIFY(frame()->isMaximized());
        QCOMPARE(frame()->size(), before);
    }

    // The two pages load the same Text4 notes except for a comma after "some printers".
    void loadFillsTheTexts_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QString>("notes");
        QTest::newRow("shaded, comma after some printers")
            << QByteArray(kShaded)
            << "NOTE 1:  The Adjustment Slider Bar, is adjustable from +10 to -10.          3 increments = "
               "about 1/8 inch.     NOTE 2:  When you run the pages back through to print the back side, "
               "with some printers, you will need to load them bottom end first, and other printers you "
               "will have to load them Top end first.";
        QTest::newRow("unshaded, no comma there") << QByteArray(kUnshaded)
                                                  << "NOTE 1:  The Adjustment Slider Bar, is adjustable from "
                                                     "+10 to -10.          3 increments = about 1/8 "
                                                     "inch.     NOTE 2:  When you run the pages back "
                                                     "through to print the back side, with some printers "
                                                     "you will need to load them bottom end first, and "
                                                     "other printers you will have to load them Top end "
                                                     "first.";
    }

    void loadFillsTheTexts()
    {
        QFETCH(QByteArray, form);
        QFETCH(QString, notes);
        program_.start();
        // Both the page lookup and the text() helper take a C string, so the row's bytes are
        // passed as they are.
        const char *f = form.constData();
        RegisterPageForm *p = page(f);
        QCOMPARE(text(f, "Text100"),
                 QStringLiteral(
                     " All Printers feed paper differently, so you need to setup an adjustment of the "
                     "Tallyver to the center of the Page. We have to do this because we will print one "
                     "side, and then load the pages back into the printer, face up, and print the other "
                     "side. We do this by using the Test Print function on the Menu Bar. It will only "
                     "print an outline box in Test Print so you wont waste printer ink during calibration."));
        QCOMPARE(text(f, "Text2"), QStringLiteral(" Tallyver Printer"));
        QCOMPARE(
            text(f, "Text300"),
            QStringLiteral("You need to Print about 20 Pages just like this Front Page example below. "));
        QCOMPARE(text(f, "Text301"),
                 QStringLiteral(
                     "Then you need to load them back into the printer face up. Print 20 pages again. "
                     "After this is done, you will have 20 pages printed on both sides. You will be able "
                     "to flip throught the pages like a Tallyver."));
        QCOMPARE(
            text(f, "Text302"),
            QStringLiteral("After you print both sides of the 20 copies, trim the access paper from all 4 "
                           "sides, and fold them in half. Do the same for the cover Page. Put 3  staples "
                           "through the center of the pages."));
        QCOMPARE(text(f, "Text303"), QStringLiteral("Finished Product, a new Tallyver."));
        QCOMPARE(text(f, "Text304"), QStringLiteral("Directions:"));
        QCOMPARE(text(f, "Text305"),
                 QStringLiteral(
                     "It's best to do the calibration first so we don't use a lot of ink trying to set "
                     "the image to the center of the page. Go to Test Print on the Menu Bar and print one "
                     "sheet. Then load it back into the printer face up, bottom end in first. Test Print "
                     "that sheet again on the other side. Now hold the sheet up to the light and see if "
                     "the image on the front page lines up with the one on the back of the page. If it "
                     "doesn't, adjust the sliderbar up or down and Test Print another copy. Repeat this "
                     "untill both sides line up. When you are satisfied with the calibration, you can "
                     "start printing out your Tallyver using Print on the Menu Bar. "));
        QCOMPARE(text(f, "Text4"), notes);
        // The slider starts at 10, Timer1 is already running and Timer3 is not.
        QCOMPARE(p->slider(QStringLiteral("Slider1"))->value(), 10);
        QCOMPARE(text(f, "Text1"), QString()); // the layout timer's first tick writes it
        QVERIFY(p->timer(QStringLiteral("Timer1"))->isEnabled());
        QVERIFY(!p->timer(QStringLiteral("Timer3"))->isEnabled());
    }

    // Each page sets its own frame caption when activated.
    void activationNamesThePageAndShowsTheTitle_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QString>("caption");
        QTest::newRow("shaded") << QByteArray(kShaded) << "Tallyver Printer";
        QTest::newRow("unshaded") << QByteArray(kUnshaded) << "Orvenholt Tallyver Printer";
    }

    void activationNamesThePageAndShowsTheTitle()
    {
        QFETCH(QByteArray, form);
        QFETCH(QString, caption);
        program_.start();
        RegisterPageForm *p = page(form.constData());
        // Showing the cover moves activation away, so showing the page again runs its activation.
        // That activation must undo a typed-over title, a hidden title and a foreign caption.
        app().show(QString::fromLatin1(CoverForm::kName));
        p->textBox(QStringLiteral("Text2"))->setText(QStringLiteral("typed"));
        p->control(QStringLiteral("Text2"))->setVisible(false);
        frame()->setCaption(QStringLiteral("elsewhere"));
        app().show(p->formName());
        QCOMPARE(frame()->caption(), caption);
        QCOMPARE(text(form.constData(), "Text2"), QStringLiteral(" Tallyver Printer"));
        QVERIFY(p->control(QStringLiteral("Text2"))->isVisible());
    }

    // With a 1600 screen the shaded page would size the frame to 24000 x 17500; the unshaded
    // page's activation only sets the caption, so the hand-set 16000 x 12000 survives.
    void unshadedActivationLeavesTheFrameSizeAlone()
    {
        program_.fakes.screen->widthPx = 1600;
        program_.start();
        frame()->setWidthTwips(16000);
        frame()->setHeightTwips(12000);
        click(kShaded, "mnunoshade");
        QCOMPARE(frame()->caption(), QStringLiteral("Orvenholt Tallyver Printer"));
        QCOMPARE(frame()->widthTwips(), 16000);
        QCOMPARE(frame()->heightTwips(), 12000);
    }

    // The spy starts after start(), so it counts only loads caused by switching. The first No
    // Shading loads the unshaded page once, hides the shaded one and activates the newcomer with
    // its slider at the default 10.
    void switchingKeepsEachPagesStateAndLoadsTheUnshadedPageOnce()
    {
        program_.start();
        QSignalSpy loads(&app(), &FormsApp::formLoaded);
        page(kShaded)->slider(QStringLiteral("Slider1"))->setValue(3);
        page(kShaded)->textBox(QStringLiteral("Text4"))->setText(QStringLiteral("shaded notes"));

        click(kShaded, "mnunoshade");
        QCOMPARE(loads.count(), 1);
        QCOMPARE(loads.first().first().toString(), QString::fromLatin1(kUnshaded));
        QVERIFY(page(kShaded)->isHidden());
        QCOMPARE(frame()->activeChild(), page(kUnshaded));
        QCOMPARE(page(kUnshaded)->slider(QStringLiteral("Slider1"))->value(), 10);
        page(kUnshaded)->slider(QStringLiteral("Slider1"))->setValue(17);
        page(kUnshaded)->textBox(QStringLiteral("Text100"))->setText(QStringLiteral("unshaded intro"));

        // Each page keeps its own slider value and texts across switches, and switching back to an
        // already loaded page loads nothing more.
        click(kUnshaded, "mnushade");
        QVERIFY(page(kUnshaded)->isHidden());
        QCOMPARE(frame()->activeChild(), page(kShaded));
        QCOMPARE(page(kShaded)->slider(QStringLiteral("Slider1"))->value(), 3);
        QCOMPARE(text(kShaded, "Text4"), QStringLiteral("shaded notes"));

        click(kShaded, "mnunoshade");
        QCOMPARE(loads.count(), 1);
        QCOMPARE(page(kUnshaded)->slider(QStringLiteral("Slider1"))->value(), 17);
        QCOMPARE(text(kUnshaded, "Text100"), QStringLiteral("unshaded intro"));
    }

    // Cover from the shaded page loads the cover and then, because it hides the unshaded page too,
    // loads that page as well, in that order.
    void coverFromTheShadedPageHidesBothPages()
    {
        program_.start();
        QSignalSpy loads(&app(), &FormsApp::formLoaded);
        click(kShaded, "mnucover");
        QCOMPARE(frame()->activeChild()->formName(), QString::fromLatin1(CoverForm::kName));
        QVERIFY(page(kShaded)->isHidden());
        QVERIFY(app().isLoaded(QString::fromLatin1(kUnshaded))); // hiding it loaded it
        QVERIFY(page(kUnshaded)->isHidden());
        QStringList loaded;
        for (const QList<QVariant> &signal : loads)
            loaded << signal.first().toString();
        QCOMPARE(loaded, QStringList({CoverForm::kName, kUnshaded}));

        // Later, No Shading shows the unshaded page without loading it again.
        app().show(QString::fromLatin1(kShaded));
        // The unshaded page loaded by the cover is reused: the load count stays at 2.
        click(kShaded, "mnunoshade");
        QCOMPARE(loads.count(), 2);
        QCOMPARE(frame()->activeChild(), page(kUnshaded));
    }

    // From the unshaded page, Cover leaves both register pages hidden with the cover active and
    // the program still running.
    void coverFromTheUnshadedPageHidesIt()
    {
        program_.start();
        click(kShaded, "mnunoshade");
        click(kUnshaded, "mnucover");
        QCOMPARE(frame()->activeChild()->formName(), QString::fromLatin1(CoverForm::kName));
        QVERIFY(page(kUnshaded)->isHidden());
        QVERIFY(page(kShaded)->isHidden());
        QVERIFY(!app().hasEnded());
    }

    // Rows for both pages, in a form column of page names.
    void helpShowsItsMessageAndChangesNothing_data() { page_testing::addBothPages(); }

    void helpShowsItsMessageAndChangesNothing()
    {
        QFETCH(QByteArray, form);
        program_.start();
        RegisterPageForm *p = page(form.constData());
        const QString caption = frame()->caption();
        // Help adds exactly one message, with no icon; caption and active child are left as they
        // were.
        click(form.constData(), "mnuHelp");
        QCOMPARE(messages().size(), 1);
        QCOMPARE(messages().first().text, kHelp);
        QCOMPARE(messages().first().icon, MessageIcon::None);
        QCOMPARE(messages().first().title, QString()); // the box bears the application's title
        QCOMPARE(frame()->caption(), caption);
        QCOMPARE(frame()->activeChild(), p);
        QVERIFY(!app().hasEnded());
    }

    void exitEndsTheProgramWithoutUnloading_data() { page_testing::addBothPages(); }

    // Exit ends the program with exactly one quit. Every form loaded beforehand, the frame
    // included, is still loaded afterwards, and no message appears.
    void exitEndsTheProgramWithoutUnloading()
    {
        QFETCH(QByteArray, form);
        program_.start();
        page(form.constData());
        const QList<Form *> before = app().loadedForms();
        click(form.constData(), "mnuExit");
        QVERIFY(app().hasEnded());
        QCOMPARE(program_.fakes.quits, 1);
        QCOMPARE(app().loadedForms(), before); // no Unload ran, not even the spacer's
        QVERIFY(app().loadedFrame());
        QVERIFY(messages().isEmpty());
    }

    // With the unshaded page loaded, closing the frame ends the program from that page's unload:
    // one quit, while the unshaded page and the frame stay loaded.
    void closingTheFrameEndsTheProgramInTheUnshadedPagesUnload()
    {
        program_.start();
        page(kUnshaded);
        app().closeFrame();
        QVERIFY(app().hasEnded());
        QCOMPARE(program_.fakes.quits, 1);
        QVERIFY(app().isLoaded(QString::fromLatin1(kUnshaded)));
        QVERIFY(app().loadedFrame()); // the frame's own Unload never ran
    }

    // With only the shaded page loaded, closing the frame unloads the page and the frame, and the
    // single quit is counted because no form is left.
    void closingTheFrameWithOnlyTheShadedPageUnloadsEverything()
    {
        program_.start();
        app().closeFrame();
        QVERIFY(!app().hasEnded()); // the shaded page's Unload does nothing of its own
        QVERIFY(!app().isLoaded(QString::fromLatin1(kShaded)));
        QVERIFY(!app().loadedFrame());
        QCOMPARE(program_.fakes.quits, 1); // nothing loaded any more
    }
};

QTEST_MAIN(TestRegisterPageBehaviour)
#include "tst_register_page_behaviour.moc"
