#include "../support/program_fixture.h"
#include "art/art.h"
#include "cover/cover_form.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "forms/picture_box.h"
#include "forms/print_request_marker.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"
#include "printing/printer_selection_dialog.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

using namespace forms;
using testing::widgetOf;

namespace {

// The register page and the printer dialog as far as the cover needs them: a child form to go
// back to, and a top-level window that notes what the cover looked like when it was opened.
class PageStandIn : public Form
{
public:
    // Registered under the shaded page's name as a child form, so go back has a page to show and
    // the frame has another child. The rectangle and caption are handed to Form as they stand.
    explicit PageStandIn(FormsApp &app)
        : Form(app, QString::fromLatin1(RegisterPageForm::kShadedName), Placement::Child,
               {-45, 300, 20910, 14580}, QStringLiteral("Tallyver Printer"))
    {
    }
};

// Defaults describe a dialog that never loaded: loaded false and the marker still enabled.
struct CoverAtDialogLoad
{
    bool loaded = false;
    bool markerEnabled = true;
    bool titleVisible = false;
    bool instructionsVisible = false;
};

class DialogStandIn : public Form
{
public:
    DialogStandIn(FormsApp &app, CoverAtDialogLoad &seen)
        : Form(app, QString::fromLatin1(PrinterSelection4::kName), Placement::TopLevel, {0, 0, 6000, 4000},
               QStringLiteral("Printers")),
          seen_(seen)
    {
    }

protected:
    void onLoad() override
    {
        // Dereferenced without a check, so the dialog must only be loaded while the cover is.
        Form *cover = app().loadedForm(QString::fromLatin1(CoverForm::kName));
        seen_.loaded = true;
        // The marker counts as enabled while the cover is not yet marked.
        seen_.markerEnabled = !PrintRequestMarker(*cover).isMarked();
        seen_.titleVisible = cover->control(QStringLiteral("Text2"))->isVisible();
        seen_.instructionsVisible = cover->control(QStringLiteral("Text1"))->isVisible();
    }

private:
    CoverAtDialogLoad &seen_;
};

// Pixel rectangle of a box in the form's coordinates, whatever box it lies in.
QRect placeOf(Form *form, const char *name)
{
    QWidget *w = widgetOf(form, name);
    // Mapping through every parent places boxes nested in another box, like Text4 inside Picture1,
    // in form coordinates.
    return QRect(w->mapTo(form, QPoint(0, 0)), w->size());
}

bool hasDarkPixel(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                return true;
    return false;
}

} // namespace

class TestCoverForm : public QObject
{
    Q_OBJECT

    testing::ProgramFixture program_;
    // Reset in init before the program is built, so one test's dialog record never leaks into the
    // next.
    CoverAtDialogLoad seen_;

    FormsApp &app() { return *program_.app; }

    // The way the register page opens the cover: show it, then hide the page.
    CoverForm *openCover()
    {
        app().show(QString::fromLatin1(CoverForm::kName));
        app().hide(QString::fromLatin1(RegisterPageForm::kShadedName));
        // The same object comes back on every call while the cover stays loaded, which the return
        // tests rely on.
        return app().form<CoverForm>(QString::fromLatin1(CoverForm::kName));
    }

    // The action is triggered synchronously: everything the menu does, dialog load included, has
    // happened when this returns.
    void choose(Form *form, const char *menu) { form->menu(QString::fromLatin1(menu))->trigger(); }

    QString textOf(Form *form, const char *name) { return form->control(QString::fromLatin1(name))->text(); }
    bool shown(Form *form, const char *name) { return form->control(QString::fromLatin1(name))->isVisible(); }
    bool marked(Form *form) { return PrintRequestMarker(*form).isMarked(); }

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void init()
    {
        seen_ = CoverAtDialogLoad();
        program_.build();
        app().registerForm(QString::fromLatin1(RegisterPageForm::kShadedName), Form::Placement::Child,
                           [](FormsApp &a) { return new PageStandIn(a); });
        app().registerForm(QString::fromLatin1(PrinterSelection4::kName), Form::Placement::TopLevel,
                           [this](FormsApp &a) { return new DialogStandIn(a, seen_); });
        program_.start();
    }

    // end() must succeed; a false result fails the test with the message given.
    void cleanup() { QVERIFY2(program_.end(), "a window outlived its test"); }

    void firstOpeningWritesCaptionAndTextsAndKeepsTheFrameSize()
    {
        MdiFrame *frame = app().frame();
        // Recorded before the cover opens; the cover must leave the frame's size in twips
        // unchanged.
        const QSize frameTwips(frame->widthTwips(), frame->heightTwips());

        CoverForm *cover = openCover();

        QCOMPARE(frame->activeChild(), cover);
        QCOMPARE(frame->caption(), QStringLiteral("Orvenholt Tallyver Cover Printer"));
        QCOMPARE(cover->caption(), QStringLiteral("Tallyver Cover Printer"));
        QCOMPARE(textOf(cover, "Text2"), QStringLiteral(" Tallyver Cover Printer. "));
        QCOMPARE(textOf(cover, "Text1"),
                 QStringLiteral("Use thick paper for the Cover. Something like a manila Envelope or folder. "
                                "It's up to you to decide how thick you want the cover to be."));
        QVERIFY(shown(cover, "Text1"));
        QVERIFY(shown(cover, "Text2"));
        QVERIFY(!marked(cover));
        QCOMPARE(textOf(cover, "Text3"), QStringLiteral("Top"));
        QVERIFY(shown(cover, "Text3"));
        // "Top" is drawn in light grey, E0E0E0, not the default text colour.
        QCOMPARE(widgetOf(cover, "Text3")->palette().color(QPalette::Text), QColor(0xE0, 0xE0, 0xE0));
        QCOMPARE(QSize(frame->widthTwips(), frame->heightTwips()), frameTwips);
    }

    void menuBarShowsTheCoversMenusAndTheWindowList()
    {
        CoverForm *cover = openCover();
        QStringList bar;
        for (QAction *a : app().frame()->menuBar()->actions())
            bar << a->text();
        QCOMPARE(bar, QStringList({"&File", "&Help"}));

        QMenu *file = cover->menu(QStringLiteral("mnuFile"))->menu();
        QVERIFY(file);
        // Emitted by hand so the menu fills in its window list before its actions are read.
        Q_EMIT file->aboutToShow();
        QStringList items;
        for (QAction *a : file->actions())
            if (!a->isSeparator())
                items << a->text() + QLatin1Char('|') + a->shortcut().toString() +
                             (a->isChecked() ? "|active" : "");
        // Below its own items, the visible child windows: the spacer and the cover, ticked.
        QCOMPARE(items.mid(0, 3), QStringList({"Go Back|", "&Print|Ctrl+P", "&Exit|Ctrl+E"}));
        QVERIFY(items.contains("&1 Form3|"));
        QVERIFY(items.last().endsWith("Tallyver Cover Printer||active"));
    }

    void printRequestMarksOpensTheDialogAndHidesTitleAndInstructions()
    {
        CoverForm *cover = openCover();
        choose(cover, "mnuPrint");

        // The dialog opens once the cover is marked, before the cover switches its view.
        QVERIFY(seen_.loaded);
        QVERIFY(!seen_.markerEnabled);
        QVERIFY(seen_.titleVisible);
        QVERIFY(seen_.instructionsVisible);

        QVERIFY(marked(cover));
        QVERIFY(!shown(cover, "Text1"));
        QVERIFY(!shown(cover, "Text2"));
        QVERIFY(widgetOf(cover, "Text1")->isHidden());
        QVERIFY(widgetOf(cover, "Text2")->isHidden());
        QVERIFY(shown(cover, "Text3"));
        Form *dialog = app().loadedForm(QString::fromLatin1(PrinterSelection4::kName));
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // The dialog opens as its own top-level window, not as a child of the frame.
        QVERIFY(!dialog->isChild());
    }

    void goBackShowsTheShadedPageAndHidesTheCover()
    {
        CoverForm *cover = openCover();
        choose(cover, "mnuBack5");

        Form *page = app().loadedForm(QString::fromLatin1(RegisterPageForm::kShadedName));
        QVERIFY(page->isVisible());
        QCOMPARE(app().frame()->activeChild(), page);
        QVERIFY(cover->isHidden());
        // The cover is only hidden: it stays loaded as the very same object.
        QCOMPARE(app().loadedForm(QString::fromLatin1(CoverForm::kName)), cover);
    }

    void returnAfterAnAbandonedPrintClearsTheMarkerButKeepsThePrintView()
    {
        CoverForm *cover = openCover();
        choose(cover, "mnuPrint");
        // Unloading the dialog stands for the user cancelling it.
        app().unload(app().loadedForm(QString::fromLatin1(PrinterSelection4::kName))); // the user cancels
        // Both texts are altered, so the checks after the return prove they are rewritten from the
        // constants.
        cover->control(QStringLiteral("Text2"))->setText(QStringLiteral("edited"));
        cover->control(QStringLiteral("Text1"))->setText(QString());

        choose(cover, "mnuBack5");
        // Go back leaves the marker set; only reopening the cover clears it.
        QVERIFY(marked(cover));
        QCOMPARE(openCover(), cover);

        QVERIFY(!marked(cover));
        QCOMPARE(textOf(cover, "Text2"), QString::fromLatin1(CoverForm::kTitle));
        QCOMPARE(textOf(cover, "Text1"), QString::fromLatin1(CoverForm::kInstructions));
        // The texts come back, yet both stay hidden: the cover keeps its print view.
        QVERIFY(!shown(cover, "Text1"));
        QVERIFY(!shown(cover, "Text2"));
        QCOMPARE(app().frame()->caption(), QString::fromLatin1(CoverForm::kFrameCaption));

        // A second request behaves like the first.
        choose(cover, "mnuPrint");
        QVERIFY(marked(cover));
        QVERIFY(app().loadedForm(QString::fromLatin1(PrinterSelection4::kName))->isVisible());
    }

    void typedTextSurvivesGoBackAndReturn_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("Text4 inside the page area") << QStringLiteral("Text4");
        QTest::newRow("Text5 over the page area") << QStringLiteral("Text5");
    }

    void typedTextSurvivesGoBackAndReturn()
    {
        QFETCH(QString, box);
        CoverForm *cover = openCover();
        // Real key events through the widget, so the box's own editing path fills in the text.
        QTest::keyClicks(widgetOf(cover, qPrintable(box)), QStringLiteral("Smith family"));
        QCOMPARE(cover->control(box)->text(), QStringLiteral("Smith family"));

        choose(cover, "mnuBack5");
        openCover();

        QCOMPARE(cover->control(box)->text(), QStringLiteral("Smith family"));
    }

    void freeTextInsideThePageAreaComesFirstInTheTabOrder()
    {
        CoverForm *cover = openCover();
        // The boxes that take Tab, in the order the chain reaches them after the form itself.
        QStringList order;
        // Follows the focus chain from the cover until it comes back round or leaves the cover's
        // children, keeping only widgets that accept Tab.
        for (QWidget *w = cover->nextInFocusChain(); w != cover && cover->isAncestorOf(w);
             w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                order << w->objectName();
        QCOMPARE(order, QStringList({"Text4", "Text5", "Text3", "Command1", "Text2", "Text1"}));
        // Text4 leads the chain even though it sits inside Picture1 rather than on the form
        // itself.
        QCOMPARE(widgetOf(cover, "Text4")->parentWidget(), widgetOf(cover, "Picture1"));
    }

    void markerLiesBeyondTheRightEdge()
    {
        CoverForm *cover = openCover();
        QWidget *marker = widgetOf(cover, "Command1");
        // The marker button starts at or beyond the form's right edge, so it never shows, yet it
        // stays enabled and has no caption.
        QVERIFY(marker->geometry().left() >= cover->width());
        QVERIFY(!cover->rect().intersects(marker->geometry()));
        QVERIFY(marker->isEnabled());
        QCOMPARE(cover->button(QStringLiteral("Command1"))->text(), QString());
    }

    void helpShowsTheRegisterPagesMessage()
    {
        CoverForm *cover = openCover();
        choose(cover, "mnuHelp");
        // The fake message service records each message; exactly one must appear, with no icon and
        // an empty title.
        QCOMPARE(program_.fakes.messages->shown.size(), 1);
        const testing::ShownMessage &m = program_.fakes.messages->shown.first();
        QCOMPARE(m.text, QStringLiteral(
                             "   If this does not print good, your print settings might have to be changed. "
                             "Best results are on a Laser Printer."));
        QCOMPARE(m.icon, MessageIcon::None);
        QCOMPARE(m.title, QString());
        QVERIFY(cover->isVisible());
    }

    void exitEndsTheProgram()
    {
        CoverForm *cover = openCover();
        choose(cover, "mnuExit");
        QVERIFY(app().hasEnded());
        // The fake quit counter must reach exactly 1.
        QCOMPARE(program_.fakes.quits, 1);
    }

    void renderedCoverStacksMarksAndFreeTextOverThePageArea()
    {
        CoverForm *cover = openCover();
        // Wide letters give each free-text box enough dark ink to be found in the render.
        QTest::keyClicks(widgetOf(cover, "Text4"), QStringLiteral("WWWW"));
        QTest::keyClicks(widgetOf(cover, "Text5"), QStringLiteral("WWWW"));
        const QImage image = cover->grab().toImage();
        const QRect page = placeOf(cover, "Picture1");

        // Each staple mark shows its black edge over the white page area.
        for (const char *staple :
             {"Picture6", "Picture7", "Picture8", "Picture9", "Picture10", "Picture11"}) {
            const QRect mark = placeOf(cover, staple);
            QVERIFY2(page.contains(mark), staple);
            // One pixel below the top edge, halfway across, each mark must be pure black.
            QCOMPARE(QColor(image.pixel(mark.left() + mark.width() / 2, mark.top() + 1)), QColor(Qt::black));
        }
        // The fold line is drawn on the form: it shows left of the page area, and the page area
        // covers it between the staple marks.
        const int foldY = toPixels(7850);
        // A one-pixel strip from x toPixels(1455) to just left of the page area must hold some
        // dark pixel of the line.
        QVERIFY(hasDarkPixel(image, QRect(toPixels(1455), foldY, page.left() - toPixels(1455) - 1, 1)));
        // Twenty pixels inside the page area the line is covered and the pixel is white.
        QCOMPARE(QColor(image.pixel(page.left() + 20, foldY)), QColor(Qt::white));

        // The free text shows in both areas: Text4 inside the page area (counted from inside its
        // 1-pixel border), Text5 over it.
        const QRect text4 = placeOf(cover, "Text4");
        // Text4's origin is the page area's corner, plus its 1-pixel border, plus the offset (525,
        // 555) converted to pixels.
        QCOMPARE(text4.topLeft(), page.topLeft() + QPoint(1, 1) + toPixels(525, 555));
        QVERIFY(hasDarkPixel(image, text4));
        QVERIFY(hasDarkPixel(image, placeOf(cover, "Text5")));

        // "Top" shows in light grey, nothing darker.
        const QRect top = placeOf(cover, "Text3");
        bool grey = false;
        for (int y = top.top(); y <= top.bottom(); ++y)
            for (int x = top.left(); x <= top.right(); ++x) {
                const int g = qGray(image.pixel(x, y));
                // Every pixel must be light, and at least one must be below F0 so that "Top" is
                // actually drawn.
                QVERIFY(g >= 0xD0);
                grey = grey || g < 0xF0;
            }
        QVERIFY(grey);
    }
};

// A full application, since the cover's widgets need one to exist and render.
QTEST_MAIN(TestCoverForm)
#include "tst_cover_form.moc"
