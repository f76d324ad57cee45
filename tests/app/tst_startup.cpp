#include "../support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "page/page_variant.h"
#include "page/register_page_form.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

using namespace forms;

namespace {

// The window's outer geometry as the window system has it, border and title bar included.
QRect outer(const QWidget &window)
{
    return window.windowHandle()->frameGeometry();
}

// Counts the paints of every widget inside the program's frame.
class FramePaints : public QObject
{
public:
    explicit FramePaints(FormsApp &app) : app_(app) {}
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType() && app_.loadedFrame() &&
            static_cast<QWidget *>(watched)->window() == app_.loadedFrame())
            ++count;
        return false;
    }

private:
    FormsApp &app_;
};

// What the frame was like when a form's factory was called.
struct FrameAtBuild
{
    bool called = false;
    bool loaded = false;
    bool visible = false;
    bool exposed = false;
    int paints = 0;
    QString caption;
    QColor clientPixel; // of the frame's window as the window system holds it
    bool spacerShown = false;
    QPoint spacerPlace;
    bool startupFormLoaded = false;
};

FrameAtBuild observe(FormsApp &app, const FramePaints &paints)
{
    FrameAtBuild seen;
    seen.called = true;
    MdiFrame *frame = app.loadedFrame();
    seen.loaded = frame != nullptr;
    seen.paints = paints.count;
    seen.startupFormLoaded = app.isLoaded(QString::fromLatin1(kStartupForm));
    if (!frame)
        return seen;
    seen.visible = frame->isVisible();
    seen.exposed = frame->windowHandle() && frame->windowHandle()->isExposed();
    seen.caption = frame->caption();
    // A point of the bare client area, right of the spacer.
    const QPoint point = frame->clientArea()->mapTo(frame, QPoint(100, 100));
    seen.clientPixel = frame->screen()->grabWindow(frame->winId()).toImage().pixelColor(point);
    if (Form *spacer = app.loadedForm(QStringLiteral("Form3"))) {
        seen.spacerShown = spacer->isVisible();
        seen.spacerPlace = spacer->pos();
    }
    return seen;
}

class ProbeChild : public Form
{
public:
    explicit ProbeChild(FormsApp &app) : Form(app, "Probe", Placement::Child, {0, 300, 3000, 3000}, "Probe")
    {
    }
};

class ProbeDialog : public Form
{
public:
    explicit ProbeDialog(FormsApp &app) : Form(app, "Probe", Placement::TopLevel, {0, 0, 3000, 1500}, "Probe")
    {
    }
};

} // namespace

// Start-up as the user sees it: the frame with its "Please Wait" caption is up before the
// start-up page is built, and the frame has its tier's outer size from the first activation on.
// Runs offscreen, and on an X server with and without a window manager.
class TestStartup : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_; // a 1280 x 1024 screen
    std::unique_ptr<FormsApp> app_;

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void init()
    {
        fakes_ = testing::FakeServices();
        app_ = std::make_unique<FormsApp>(fakes_.services());
        registerProgramForms(*app_);
    }

    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

    void frameIsOnScreenWhileTheStartupPageIsBuilt()
    {
        FramePaints paints(*app_);
        qApp->installEventFilter(&paints);
        FrameAtBuild seen;
        app_->registerForm(QString::fromLatin1(kStartupForm), Form::Placement::Child, [&](FormsApp &a) {
            seen = observe(a, paints);
            return new RegisterPageForm(a, shadedPage(), "frmCheckCover");
        });
        Form *page = app_->form(QString::fromLatin1(kStartupForm));
        qApp->removeEventFilter(&paints);

        QVERIFY(seen.called);
        QVERIFY(!seen.startupFormLoaded);
        QVERIFY(seen.loaded);
        QVERIFY(seen.visible);
        QCOMPARE(seen.caption, QString("    Please Wait......."));
        // Shown by the window system and painted there, white, before the page's build began.
        QVERIFY(seen.exposed);
        QVERIFY(seen.paints > 0);
        QCOMPARE(seen.clientPixel, QColor(Qt::white));
        // The frame's Load had run to its end: the spacer shown at the origin.
        QVERIFY(seen.spacerShown);
        QCOMPARE(seen.spacerPlace, QPoint(0, 0));

        QVERIFY(page && page->isVisible());
        QCOMPARE(app_->loadedFrame()->caption(), QString("Tallyver Printer"));
    }

    void onlyAChildBringsTheFrameUpFirst_data()
    {
        QTest::addColumn<Form::Placement>("placement");
        QTest::addColumn<bool>("frameAtBuild");
        QTest::newRow("child of the frame") << Form::Placement::Child << true;
        QTest::newRow("top-level window") << Form::Placement::TopLevel << false;
    }

    void onlyAChildBringsTheFrameUpFirst()
    {
        QFETCH(Form::Placement, placement);
        QFETCH(bool, frameAtBuild);
        FramePaints paints(*app_);
        FrameAtBuild seen;
        app_->registerForm("Probe", placement, [&](FormsApp &a) -> Form * {
            seen = observe(a, paints);
            if (placement == Form::Placement::Child)
                return new ProbeChild(a);
            return new ProbeDialog(a);
        });
        QVERIFY(app_->form("Probe"));
        QVERIFY(seen.called);
        QCOMPARE(seen.loaded, frameAtBuild);
        QCOMPARE(seen.visible, frameAtBuild);
        QCOMPARE(seen.spacerShown, frameAtBuild);
        QCOMPARE(app_->loadedFrame() != nullptr, frameAtBuild);
    }

    void frameHasItsOuterSizeFromTheFirstActivationOn()
    {
        // 1280 pixels wide: 18400 x 13100 twips, border and title bar included.
        const QSize size(toPixels(18400), toPixels(13100));
        const QPoint place(toPixels(75), toPixels(450));
        const bool framed = qEnvironmentVariableIsSet("TALLYVER_TEST_WM");

        Form *page = app_->form(QString::fromLatin1(kStartupForm));
        QVERIFY(page);
        MdiFrame *frame = app_->loadedFrame();
        if (framed) // the window manager has told the program its border
            QTRY_VERIFY(outer(*frame).size() != frame->size());
        QTRY_COMPARE(outer(*frame).size(), size);
        QTRY_COMPARE(outer(*frame).topLeft(), place);
        QTRY_COMPARE(frame->widthTwips(), 18400);
        QTRY_COMPARE(frame->heightTwips(), 13100);

        // To the unshaded page and back: the shaded page's activation sizes the frame again.
        page->menu(QStringLiteral("mnunoshade"))->trigger();
        Form *other = app_->loadedForm(QStringLiteral("frmCheck2"));
        QVERIFY(other && other->isVisible());
        other->menu(QStringLiteral("mnushade"))->trigger();
        QCOMPARE(frame->activeChild(), page);
        QTRY_COMPARE(outer(*frame).size(), size);
        QTRY_COMPARE(outer(*frame).topLeft(), place);
    }

    void frameSizedBeforeItIsFramedTakesItsOuterSizeOnceItIs()
    {
        // Shown and sized at once, before a window manager has had a chance to frame it.
        MdiFrame frame(*app_, "Probe", {75, 450, 15240, 10590}, "Probe");
        frame.show();
        frame.setHeightTwips(13100);
        frame.setWidthTwips(18400);
        if (qEnvironmentVariableIsSet("TALLYVER_TEST_WM"))
            QTRY_VERIFY(outer(frame).size() != frame.size());
        QTRY_COMPARE(outer(frame).size(), QSize(toPixels(18400), toPixels(13100)));
        QTRY_COMPARE(outer(frame).topLeft(), QPoint(toPixels(75), toPixels(450)));
        // The size the program reports follows once the window's own copy of its border has.
        QTRY_COMPARE(frame.widthTwips(), 18400);
        QTRY_COMPARE(frame.heightTwips(), 13100);
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
