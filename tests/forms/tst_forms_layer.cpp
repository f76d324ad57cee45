/*
 * Qt Test cases for the forms layer, run on fake services. Before each test, init builds a fresh
 * FormsApp whose frame is a TestFrame, and registers the child forms A, B and Ender and the
 * top-level Dialog. Each form appends its Load, Activate and Unload events to g_events in the
 * order they run, and tests compare that sequence. Pixel checks read rendered grabs at 15 twips
 * per pixel (1500 twips is 100 pixels). cleanup closes the program after each test and fails the
 * test if any window is still open.
 */
#include "../support/fake_services.h"
#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/list_view.h"
#include "forms/mdi_frame.h"
#include "forms/picture_box.h"
#include "forms/text_box.h"

#include <QAction>
#include <QFontMetrics>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace forms;

namespace {

// Shared by every form. It is cleared in init, and again by tests just before the step under
// check, so only that step's events are compared.
QStringList g_events; // what the forms did, in order

class TestFrame : public MdiFrame
{
public:
    // The design outer size, 15240 by 10590 twips, is what shownFrameKeepsItsDesignOuterSize reads
    // back once the frame is shown.
    explicit TestFrame(FormsApp &app) : MdiFrame(app, "Frame", {75, 450, 15240, 10590}, "Frame") {}

protected:
    void onLoad() override { g_events << "Frame.Load"; }
    // The frame records its Unload and then hides itself, so it is not left on screen after the
    // unload.
    void onUnload() override
    {
        g_events << "Frame.Unload";
        hide();
    }
};

// Layout in twips, used by the pixel tests. Box covers pixels 20..39, and Thin lies along y 100
// from x 0. Upright lies along x 80, and Caption covers x 100..139 and y 150..169. Inside is
// placed relative to Holder, not to the form.
const ControlSpec kControls[] = {
    pictureBox("Box", {300, 300, 300, 300}, {.back = kBlack}),
    line("Thin", 0, 1500, 1500, 1500),
    line("Upright", 1200, 0, 1200, 3000),
    label("Caption", {1500, 2250, 600, 300}, {.text = "X", .back = kBlack}),
    textBox("Entry", {1500, 0, 900, 300}),
    textBox("Notes", {1500, 600, 900, 600}, {.multiLine = true}),
    pictureBox("Holder", {2250, 1500, 600, 600}, {.border = Border::FlatSingle}),
    textBox("Inside", {150, 150, 300, 300}, {.container = "Holder"}),
};

// mnuFile gets a popup that holds Go followed by the window list. mnuBar has no parent, so it is a
// bar entry with no popup.
const MenuSpec kMenus[] = {
    {"mnuFile", "&File", nullptr, nullptr, true},
    {"mnuGo", "Go", "mnuFile", "Ctrl+G"},
    {"mnuBar", "Bar command"},
};

// A child form with the shared controls and menus, a 100 ms timer named Timer1, and counters that
// tests read directly.
class TestChild : public Form
{
public:
    TestChild(FormsApp &app, const QString &name, bool endOnUnload = false)
        : Form(app, name, Placement::Child, {0, 300, 3000, 3000}, name), endOnUnload_(endOnUnload)
    {
        buildControls(kControls);
        buildMenus(kMenus);
        auto *t = addTimer("Timer1", 100, false);
        // While stopInTick is true (the default), the tick handler disables its own timer, so one
        // enable yields exactly one tick.
        t->onTick([this] {
            ++ticks;
            if (stopInTick)
                timer("Timer1")->setEnabled(false);
        });
    }
    int ticks = 0;
    int moves = 0;
    bool stopInTick = true;

protected:
    void onLoad() override { g_events << formName() + ".Load"; }
    void onActivate() override { g_events << formName() + ".Activate"; }
    void onUnload() override
    {
        g_events << formName() + ".Unload";
        // Only Ender ends the program from its Unload. This lets a test check that the close stops
        // there and unloads no further form.
        if (endOnUnload_)
            app().endProgram();
    }
    // Counts only the moves reported to the form itself; mouseMoveOnTheBareSurfaceOnly relies on
    // moves over controls not counting.
    void onMouseMove() override { ++moves; }

private:
    bool endOnUnload_;
};

// Auto is designed 300 twips (20 pixels) wide with autoSize on, so its caption must widen it
// beyond that.
const ControlSpec kDialogControls[] = {
    listView("Rows", {150, 150, 2700, 900}),
    label("Auto", {150, 1200, 300, 195}, {.text = "Number of Copies", .autoSize = true}),
};

class TestDialog : public Form
{
public:
    explicit TestDialog(FormsApp &app)
        : Form(app, "Dialog", Placement::TopLevel, {0, 0, 3000, 1500}, "Dialog")
    {
        buildControls(kDialogControls);
    }
};

} // namespace

class TestFormsLayer : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    std::unique_ptr<FormsApp> app_;

    // The static_cast holds only for names whose factory builds a TestChild (A, B, Ender). form()
    // loads the form on its first reference.
    TestChild *child(const QString &name) { return static_cast<TestChild *>(app_->form(name)); }

private Q_SLOTS:
    void init()
    {
        g_events.clear();
        // Fresh fakes per test, so counters such as quits start from zero.
        fakes_ = testing::FakeServices();
        app_ = std::make_unique<FormsApp>(fakes_.services());
        app_->setFrameFactory([](FormsApp &a) { return new TestFrame(a); });
        for (const char *n : {"A", "B"})
            app_->registerForm(n, Form::Placement::Child, [n](FormsApp &a) { return new TestChild(a, n); });
        app_->registerForm("Ender", Form::Placement::Child,
                           [](FormsApp &a) { return new TestChild(a, "Ender", true); });
        app_->registerForm("Dialog", Form::Placement::TopLevel,
                           [](FormsApp &a) { return new TestDialog(a); });
    }

    // closeProgram must leave no window open; otherwise the test just run fails.
    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

    // The first reference loads the frame before the child, then activates the child.
    void firstReferenceLoadsFrameThenChildAndActivatesIt()
    {
        QVERIFY(!app_->isLoaded("A"));
        Form *a = app_->form("A");
        QCOMPARE(g_events, QStringList({"Frame.Load", "A.Load", "A.Activate"}));
        QVERIFY(app_->loadedFrame()->isVisible());
        QVERIFY(a->isVisible());
        QCOMPARE(app_->loadedFrame()->activeChild(), a);
        // A second reference to a loaded form adds no event, so the count stays at 3.
        app_->form("A"); // a second reference loads nothing
        QCOMPARE(g_events.size(), 3);
    }

    void shownFrameKeepsItsDesignOuterSize()
    {
        app_->form("A");
        MdiFrame *frame = app_->loadedFrame();
        QCOMPARE(frame->widthTwips(), 15240);
        QCOMPARE(frame->heightTwips(), 10590);
        // Sized by the user, it reads back its own outer size.
        frame->resize(800, 600);
        // After a resize in pixels, the twips getters follow the outer frameGeometry rather than
        // the design size.
        QCOMPARE(frame->widthTwips(), toTwips(frame->frameGeometry().width()));
        QCOMPARE(frame->heightTwips(), toTwips(frame->frameGeometry().height()));
        frame->setWidthTwips(15400);
        QCOMPARE(frame->widthTwips(), 15400);
    }

    // B is shown after A and is active; hiding it hands activation back to A. Showing the already
    // active A must not raise Activate again.
    void hidingTheActiveChildActivatesThePreviousOne()
    {
        app_->form("A");
        app_->show("B");
        g_events.clear();
        app_->hide("B");
        QCOMPARE(g_events, QStringList({"A.Activate"}));
        app_->show("A"); // already active: no second Activate
        QCOMPARE(g_events, QStringList({"A.Activate"}));
    }

    void hideOfAFormNeverLoadedLoadsItAndLeavesItHidden()
    {
        app_->form("A");
        g_events.clear();
        // Hiding a form that was never loaded loads it and activates it first. It is then hidden,
        // which reactivates A.
        app_->hide("B");
        QCOMPARE(g_events, QStringList({"B.Load", "B.Activate", "A.Activate"}));
        QVERIFY(app_->isLoaded("B"));
        QVERIFY(app_->loadedForm("B")->isHidden());
    }

    // Unloading the top-level dialog runs no Activate. The next show of A does run Activate, even
    // though A stayed the active child.
    void showAfterATopLevelWindowRunsActivateAgain()
    {
        app_->form("A");
        app_->show("Dialog");
        g_events.clear();
        app_->unload(app_->loadedForm("Dialog"));
        QVERIFY(g_events.isEmpty()); // closing the dialog alone activates nothing
        app_->show("A");
        QCOMPARE(g_events, QStringList({"A.Activate"}));
    }

    void listViewKeepsRowsAtTheirPositionsWithOneSelected()
    {
        // Image 1: black on the silver mask colour; image 2: white.
        QTemporaryDir dir;
        // The silver fill must come back transparent, while the single black corner pixel keeps
        // its colour.
        QImage silver(48, 48, QImage::Format_RGB32);
        silver.fill(QColor(192, 192, 192));
        silver.setPixelColor(0, 0, Qt::black);
        QImage white(48, 48, QImage::Format_RGB32);
        white.fill(Qt::white);
        const QByteArray one = dir.filePath("one.png").toLocal8Bit();
        const QByteArray two = dir.filePath("two.png").toLocal8Bit();
        QVERIFY(silver.save(one) && white.save(two));
        const char *images[] = {one.constData(), two.constData()};

        app_->show("Dialog");
        ListViewControl *list = app_->loadedForm("Dialog")->listView("Rows");
        list->setLargeImages(images);
        QCOMPARE(list->largeImage(1).toImage().pixelColor(5, 5).alpha(), 0);
        QCOMPARE(list->largeImage(1).toImage().pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(list->largeImage(2).toImage().pixelColor(5, 5), QColor(Qt::white));

        // The first argument is a 1-based position, and an insert there pushes later rows down. b
        // at 1 gives [b], a at 1 gives [a, b], and c at 3 gives [a, b, c].
        list->addItem(1, "b", "B", 2);
        list->addItem(1, "a", "A", 2);
        list->addItem(3, "c", "C", 1);
        QCOMPARE(list->count(), 3);
        QCOMPARE(QStringList({list->itemText(1), list->itemText(2), list->itemText(3)}),
                 QStringList({"A", "B", "C"}));
        QCOMPARE(QStringList({list->itemKey(1), list->itemKey(2), list->itemKey(3)}),
                 QStringList({"a", "b", "c"}));
        // Position 0 means no row is selected.
        QCOMPARE(list->selectedPosition(), 0);

        // Selecting a second row replaces the first, so exactly one widget item stays selected.
        list->selectItem(3);
        list->selectItem(2);
        QCOMPARE(list->selectedPosition(), 2);
        QCOMPARE(list->listWidget()->selectedItems().size(), 1);
    }

    void autoSizedLabelShowsItsCaptionOnOneLine()
    {
        app_->show("Dialog");
        Form *d = app_->loadedForm("Dialog");
        const QImage img = d->grab().toImage();
        auto inkIn = [&](const QRect &r) {
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    if (img.pixelColor(x, y).lightness() < 128)
                        return true;
            return false;
        };
        // Designed 20 pixels wide from x 10, y 80; the caption runs on past that, on one line.
        QVERIFY(d->label("Auto")->width() > 300);
        QVERIFY(inkIn(QRect(40, 80, 40, 13)));
        QVERIFY(!inkIn(QRect(10, 93, 100, 7)));
        // A shorter caption shrinks the label below its design width again.
        d->label("Auto")->setText("N");
        QVERIFY(d->label("Auto")->width() < 300);
    }

    void clickOnAChildActivatesIt()
    {
        Form *a = app_->form("A");
        app_->show("B");
        g_events.clear();
        // The point (150, 150) lies right of Caption, on A's bare surface.
        QTest::mouseClick(a, Qt::LeftButton, {}, QPoint(150, 150));
        QCOMPARE(g_events, QStringList({"A.Activate"}));
        QCOMPARE(app_->loadedFrame()->activeChild(), a);
    }

    void menuShortcutWinsOverTheFocusedTextBox_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("single-line box") << QStringLiteral("Entry");
        QTest::newRow("multi-line box") << QStringLiteral("Notes");
    }

    // Runs once for the single-line box and once for the multi-line box.
    void menuShortcutWinsOverTheFocusedTextBox()
    {
        QFETCH(QString, box);
        // Ctrl+A selects all in a text box; a menu item that carries it must still get it.
        const MenuSpec menus[] = {{"mnuFile", "&File"}, {"mnuAll", "All", "mnuFile", "Ctrl+A"}};
        struct Typist : Form
        {
            Typist(FormsApp &app, std::span<const MenuSpec> m)
                : Form(app, "Typist", Placement::Child, {0, 0, 3000, 3000}, "T")
            {
                buildControls(kControls);
                buildMenus(m);
            }
        };
        // The factory holds menus by reference; form() builds Typist immediately afterwards, while
        // menus is still in scope.
        app_->registerForm("Typist", Form::Placement::Child,
                           [&menus](FormsApp &a) { return new Typist(a, menus); });
        Form *t = app_->form("Typist");
        QSignalSpy chosen(t->menu("mnuAll"), &QAction::triggered);
        MdiFrame *frame = app_->loadedFrame();
        // Key events go to the active window, so the frame is activated and awaited before the key
        // press.
        frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(frame));
        QWidget *w = t->textBox(box)->widget();
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(chosen.count(), 1);
    }

    void menuBarShowsTheActiveChildsMenusAndWindowList()
    {
        Form *a = app_->form("A");
        Form *b = app_->form("B");
        QMenuBar *bar = app_->loadedFrame()->menuBar();
        // B, loaded last, is the active child, so the bar holds B's actions.
        QCOMPARE(bar->actions(), b->menuBarActions());
        QCOMPARE(b->menu("mnuGo")->shortcut(), QKeySequence("Ctrl+G"));

        QMenu *file = b->menu("mnuFile")->menu();
        // aboutToShow builds the window list: Go, a separator, then one numbered entry per child.
        // The active child B gets the check mark.
        Q_EMIT file->aboutToShow();
        QStringList entries;
        QAction *checked = nullptr;
        for (QAction *act : file->actions()) {
            if (!act->isSeparator())
                entries << act->text();
            if (act->isChecked())
                checked = act;
        }
        QCOMPARE(entries, QStringList({"Go", "&1 A", "&2 B"}));
        QVERIFY(checked && checked->text() == "&2 B");
        // Index 2 is "&1 A". Only the active entry shows a mark; the others are not even
        // checkable.
        QVERIFY(!file->actions().at(2)->isCheckable()); // no empty box beside the others

        g_events.clear();
        // Choosing a window entry activates that child, and the bar switches to its actions.
        file->actions().at(2)->trigger(); // "&1 A"
        QCOMPARE(g_events, QStringList({"A.Activate"}));
        QCOMPARE(bar->actions(), a->menuBarActions());
        // Four actions again (Go, separator and two windows), so the list is rebuilt rather than
        // appended.
        Q_EMIT file->aboutToShow(); // the list is made afresh, not appended
        QCOMPARE(file->actions().size(), 4);
    }

    void timerEnabledTwiceTicksOnceAndStopsInItsTick()
    {
        TestChild *a = child("A");
        FormTimer *t = a->timer("Timer1");
        // A second enable while already enabled starts no extra tick. The 250 ms wait spans two
        // more 100 ms intervals, and no tick arrives.
        t->setEnabled(true);
        t->setEnabled(true);
        QTRY_COMPARE(a->ticks, 1);
        QVERIFY(!t->isEnabled());
        QTest::qWait(250);
        QCOMPARE(a->ticks, 1);
    }

    void timerKeepsTickingWhileEnabled()
    {
        TestChild *a = child("A");
        // With the self-stop off, ticks continue until the timer is disabled from outside.
        a->stopInTick = false;
        a->timer("Timer1")->setEnabled(true);
        QTRY_VERIFY(a->ticks >= 2);
        a->timer("Timer1")->setEnabled(false);
        const int seen = a->ticks;
        QTest::qWait(250);
        QCOMPARE(a->ticks, seen);
    }

    void tickDueDuringAHandlerWaitsUntilItReturns()
    {
        TestChild *a = child("A");
        a->timer("Timer1")->setEnabled(true);
        // handle runs the lambda as an event handler. A tick due during its 300 ms nested wait
        // must be held back until it returns.
        app_->handle([&] {
            // A modal dialog's event loop inside a handler.
            QTest::qWait(300);
            QCOMPARE(a->ticks, 0);
        });
        QTRY_COMPARE(a->ticks, 1);
    }

    void typingRaisesChangedAsAHandler_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("single-line box") << QStringLiteral("Entry");
        QTest::newRow("multi-line box") << QStringLiteral("Notes");
    }

    void typingRaisesChangedAsAHandler()
    {
        QFETCH(QString, box);
        TestChild *a = child("A");
        TextBox *text = a->textBox(box);
        QList<bool> inHandler;
        // changed fires once per keystroke, and each time app_->inHandler() reports true.
        connect(text, &TextBox::changed, this, [&] { inHandler << app_->inHandler(); });

        QTest::keyClicks(static_cast<WidgetControl *>(text)->widget(), QStringLiteral("ab"));
        QCOMPARE(inHandler, QList<bool>({true, true}));

        // Once the program has ended, no event of a control runs.
        app_->endProgram();
        QTest::keyClicks(static_cast<WidgetControl *>(text)->widget(), QStringLiteral("c"));
        QCOMPARE(text->text(), QStringLiteral("abc"));
        QCOMPARE(inHandler.size(), 2);
    }

    // Heights are converted on their own. At 15 twips per pixel, 80 twips is 5.33 pixels, giving
    // 5, and 60 twips gives 4, wherever the top falls.
    void twipsConvertPlaceAndSizeEachOnTheirOwn_data()
    {
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("pixels");
        QTest::newRow("80 twips at 7815") << 7815 << 80 << 5;
        QTest::newRow("80 twips at 7805") << 7805 << 80 << 5;
        QTest::newRow("60 twips at 7805") << 7805 << 60 << 4;
    }

    void twipsConvertPlaceAndSizeEachOnTheirOwn()
    {
        QFETCH(int, top);
        QFETCH(int, height);
        QFETCH(int, pixels);
        // The left, top and width are fixed, so only the height is compared.
        QCOMPARE(toPixels(TwipsRect{2790, top, 300, height}).height(), pixels);
    }

    // Thin ends at 1500 twips, but pixel 100 stays white: its last point is not drawn. Upright's
    // row 199 is still drawn.
    void aLineStopsShortOfItsLastPoint()
    {
        TestChild *a = child("A");
        const QImage img = a->grab().toImage();
        // Thin runs from x 0 to 1500 twips (100 pixels), Upright from y 0 to 3000 (200).
        QCOMPARE(img.pixelColor(99, 100), QColor(Qt::black));
        QCOMPARE(img.pixelColor(100, 100), QColor(Qt::white));
        QCOMPARE(img.pixelColor(80, 199), QColor(Qt::black));
    }

    void screenFacesKeepTheirNarrowWidth()
    {
        // The printer dialog's "Number of Copies" is sized to its text: 1260 twips.
        const QFontMetrics metrics(fontFor({"MS Sans Serif", 8.0, false}));
        // 1260 twips is 84 pixels. The caption has to fit within that in the 8-point face.
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("Number of Copies")) <= toPixels(1260));
    }

    void settingsChangeTheRenderedForm()
    {
        TestChild *a = child("A");
        auto pixel = [&](int x, int y) { return a->grab().toImage().pixelColor(x, y); };
        // Thin runs along y 100, Upright along x 80; the black box fills 20..39.
        QCOMPARE(pixel(60, 100), QColor(Qt::black));
        QCOMPARE(pixel(60, 101), QColor(Qt::white));
        QCOMPARE(pixel(80, 150), QColor(Qt::black));
        QCOMPARE(pixel(25, 25), QColor(Qt::black));

        // A border width of 2 widens the line upward to cover y 99 and y 100, while y 101 stays
        // white.
        a->line("Thin")->setBorderWidth(2);
        QCOMPARE(pixel(60, 99), QColor(Qt::black));
        QCOMPARE(pixel(60, 100), QColor(Qt::black));
        QCOMPARE(pixel(60, 101), QColor(Qt::white));

        // 1800 twips is y 120, so the old row at y 100 clears.
        a->line("Thin")->setY1(1800);
        a->line("Thin")->setY2(1800);
        QCOMPARE(pixel(60, 100), QColor(Qt::white));
        QCOMPARE(pixel(60, 120), QColor(Qt::black));

        // Top 900 twips moves the box to y 60..79, and its old place at 25, 25 turns white.
        a->picture("Box")->setTop(900);
        QCOMPARE(pixel(25, 25), QColor(Qt::white));
        QCOMPARE(pixel(25, 65), QColor(Qt::black));

        // Invisible controls are not drawn at all.
        a->picture("Box")->setVisible(false);
        a->line("Upright")->setVisible(false);
        QCOMPARE(pixel(25, 65), QColor(Qt::white));
        QCOMPARE(pixel(80, 150), QColor(Qt::white));
    }

    void boxesLieAboveLinesAndTheFirstBoxOnTop()
    {
        TestChild *a = child("A");
        // 450 twips is y 30, inside the box rows 20..39. The box stays black over the line, and
        // the line shows at x 60 beside the box.
        a->line("Thin")->setY1(450);
        a->line("Thin")->setY2(450); // y 30: through the black box
        a->picture("Box")->setTop(300);
        const QImage img = a->grab().toImage();
        QCOMPARE(img.pixelColor(30, 30), QColor(Qt::black)); // the box covers the line
        QCOMPARE(img.pixelColor(60, 30), QColor(Qt::black)); // the line beside it
        QCOMPARE(img.pixelColor(60, 31), QColor(Qt::white));
    }

    void aBoxInsideAPictureCountsFromItsInsideCorner()
    {
        TestChild *a = child("A");
        QWidget *inside = a->textBox("Inside")->widget();
        // Inside is parented to Holder's widget, so its twips count from Holder's inner corner.
        QCOMPARE(inside->parentWidget(), a->picture("Holder")->widget());
        // 10 pixels in from the corner inside Holder's 1-pixel border.
        QCOMPARE(inside->pos(), QPoint(11, 11));
        a->textBox("Inside")->setTop(300);
        // 300 twips is 20 pixels, plus the 1-pixel border, giving y 21.
        QCOMPARE(inside->pos(), QPoint(11, 21));
    }

    void multiLineTextKeepsItsLineBreaks()
    {
        TestChild *a = child("A");
        // "Top" plus \r\n, three spaces and \r\n makes 10 characters. The \r\n pairs and the blank
        // line must come back unchanged.
        const QString text = QStringLiteral("Top\r\n   \r\n");
        a->textBox("Notes")->setText(text);
        QCOMPARE(a->textBox("Notes")->text(), text);
        QCOMPARE(a->textBox("Notes")->text().size(), 10);
    }

    void mouseMoveOnTheBareSurfaceOnly()
    {
        TestChild *a = child("A");
        // (150, 180) lies on the bare surface and counts once. The later points land on Caption
        // and on Box.
        QTest::mouseMove(a, QPoint(150, 180));
        QTRY_COMPARE(a->moves, 1);
        QTest::mouseMove(a, QPoint(110, 160)); // over the label
        QTest::mouseMove(a, QPoint(30, 30));   // over the picture box
        // The short wait lets any stray move events arrive before the count is checked.
        QTest::qWait(20);
        QCOMPARE(a->moves, 1);
    }

    void closingTheFrameUnloadsChildrenThenTheFrame()
    {
        app_->form("A");
        app_->form("B");
        g_events.clear();
        // Closing the frame unloads the children in load order, then the frame, and asks the
        // services to quit once.
        app_->loadedFrame()->close();
        QCOMPARE(g_events, QStringList({"A.Unload", "B.Unload", "Frame.Unload"}));
        QVERIFY(!app_->isLoaded("A"));
        QCOMPARE(fakes_.quits, 1);
    }

    void anUnloadThatEndsTheProgramStopsTheClose()
    {
        // Ender is loaded first, so its Unload runs first. Ending the program there stops the
        // close before A or the frame unload.
        app_->form("Ender");
        app_->form("A");
        g_events.clear();
        app_->loadedFrame()->close();
        QCOMPARE(g_events, QStringList({"Ender.Unload"}));
        QVERIFY(app_->hasEnded());
        QCOMPARE(fakes_.quits, 1);
    }

    void endingRunsNoUnloadAndNoFurtherTick()
    {
        TestChild *a = child("A");
        a->timer("Timer1")->setEnabled(true);
        g_events.clear();
        // Ending runs no Unload and cancels the pending tick of the enabled timer.
        app_->endProgram();
        QTest::qWait(250);
        QCOMPARE(a->ticks, 0);
        QVERIFY(g_events.isEmpty());
    }
};

// QTEST_MAIN supplies main(), which runs every private slot in turn with init and cleanup around
// each test.
QTEST_MAIN(TestFormsLayer)
#include "tst_forms_layer.moc"
