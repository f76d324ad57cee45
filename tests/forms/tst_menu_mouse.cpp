#include "../support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "forms/widget_controls.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace forms;

namespace {

const QString kDialog = QStringLiteral("PrinterSelection4");

// The text a printed job carries, as poppler reads it off the page.
QString printedText(const QByteArray &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-"), QStringLiteral("-")});
    if (!p.waitForStarted())
        return QStringLiteral("<pdftotext did not start>");
    p.write(pdf);
    p.closeWriteChannel();
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

QWidget *widgetOf(Form *form, const char *name)
{
    return qobject_cast<WidgetControl *>(form->control(QString::fromLatin1(name)))->widget();
}

// Where a press lands while a register page waits in its print view with the dialog open.
enum class Target { PageSurface, PageTextBox, PageSlider, MenuBarEntry, OpenedPopup, PopupItem };

} // namespace

Q_DECLARE_METATYPE(Target)

// The whole program on fake services, driven with the mouse the way a user drives it: the menu
// bar entry pressed to open its popup, the item pressed and released inside the popup.
class TestMenuMouse : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    std::unique_ptr<FormsApp> app_;

    Form *form(const char *name) { return app_->form(QString::fromLatin1(name)); }
    bool shown(Form *f, const char *name) { return f->control(QString::fromLatin1(name))->isVisible(); }
    bool marked(Form *f) { return !f->control(QStringLiteral("Command1"))->isEnabled(); }
    QMenuBar *menuBar() { return app_->loadedFrame()->menuBar(); }

    // A click on the menu bar entry of the active form; for a menu, its popup is open after it.
    void clickBarEntry(Form *f, const char *entry)
    {
        QAction *action = f->menu(QString::fromLatin1(entry));
        QVERIFY2(menuBar()->actions().contains(action), entry);
        const QRect place = menuBar()->actionGeometry(action);
        QVERIFY(!place.isEmpty());
        QTest::mouseClick(menuBar(), Qt::LeftButton, {}, place.center());
        if (action->menu())
            QTRY_VERIFY(action->menu()->isVisible());
    }

    // Opens the popup from the menu bar, then clicks the item inside the popup.
    void chooseWithMouse(Form *f, const char *menu, const char *item)
    {
        clickBarEntry(f, menu);
        if (QTest::currentTestFailed())
            return;
        QMenu *popup = f->menu(QString::fromLatin1(menu))->menu();
        const QRect place = popup->actionGeometry(f->menu(QString::fromLatin1(item)));
        QVERIFY(!place.isEmpty());
        QTest::mouseClick(popup, Qt::LeftButton, {}, place.center());
        QTRY_VERIFY(!popup->isVisible());
    }

    void pressDialogPrint()
    {
        Form *dialog = app_->loadedForm(kDialog);
        QVERIFY2(dialog, "the printer dialog is not open");
        QTest::mouseClick(widgetOf(dialog, "cmdPrint"), Qt::LeftButton);
    }

    // frmCheck in its print view, waiting, with the dialog open and the page no longer the
    // window whose Activate ran last.
    Form *shadedPageWaiting()
    {
        Form *page = form("frmCheck");
        chooseWithMouse(page, "mnuFile", "mnuPrint");
        return page;
    }

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void init()
    {
        fakes_ = testing::FakeServices();
        fakes_.printers->names = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
        fakes_.printers->entry = QStringLiteral("Beta,Generic PDF,cups");
        app_ = std::make_unique<FormsApp>(fakes_.services());
        registerProgramForms(*app_);
        app_->form(QString::fromLatin1(kStartupForm));
        QVERIFY(QTest::qWaitForWindowExposed(app_->loadedFrame()));
    }

    void cleanup() { QVERIFY2(testing::closeProgram(app_), "a window outlived its test"); }

    void coverGoBackWhileTheDialogIsOpenStillPrintsTheCover()
    {
        clickBarEntry(form("frmCheck"), "mnucover");
        Form *cover = app_->loadedForm(QStringLiteral("frmCheckCover"));
        QVERIFY(cover);
        QCOMPARE(app_->loadedFrame()->activeChild(), cover);

        chooseWithMouse(cover, "mnuFile", "mnuPrint");
        QVERIFY(app_->loadedForm(kDialog));
        QVERIFY(marked(cover));
        QVERIFY(!shown(cover, "Text2"));

        chooseWithMouse(cover, "mnuFile", "mnuBack5");
        QCOMPARE(app_->loadedFrame()->activeChild(), form("frmCheck"));
        QVERIFY(cover->isHidden());
        QVERIFY2(marked(cover), "choosing Go Back ran the cover's Activate");

        pressDialogPrint();
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        QCOMPARE(fakes_.printers->jobs[0].printer, QStringLiteral("Beta"));
        // The cover's page: its "Top" mark and fold label, without its title or instructions.
        const QString text = printedText(fakes_.printers->jobs[0].pdf);
        QVERIFY2(text.contains(QStringLiteral("Top")), qPrintable(text));
        QVERIFY2(text.contains(QStringLiteral("Fold / Staple")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Tallyver")), qPrintable(text));
        QVERIFY(!app_->isLoaded(kDialog));
        QCOMPARE(app_->loadedFrame()->activeChild(), cover);
        QVERIFY(!marked(cover));
    }

    void saveAsWhileTheDialogIsOpenKeepsTheTitleOffThePage()
    {
        Form *page = shadedPageWaiting();
        QVERIFY(!shown(page, "Text2"));

        chooseWithMouse(page, "mnuFile", "mnusave");
        QCOMPARE(fakes_.files->requests.size(), 1); // Save As ran; the user cancels its dialog
        QVERIFY2(!shown(page, "Text2"), "choosing Save As ran the page's Activate");
        QVERIFY(marked(page));

        pressDialogPrint();
        QCOMPARE(fakes_.printers->jobs.size(), 1);
        const QString text = printedText(fakes_.printers->jobs[0].pdf);
        QVERIFY2(text.contains(QStringLiteral("Fold / Staple")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Tallyver Printer")), qPrintable(text));
    }

    void onlyAPressOnThePageActivatesIt_data()
    {
        QTest::addColumn<Target>("target");
        QTest::addColumn<bool>("activates");
        QTest::newRow("bare surface of the page") << Target::PageSurface << true;
        QTest::newRow("offset text box on the page") << Target::PageTextBox << true;
        QTest::newRow("slider on the page") << Target::PageSlider << true;
        QTest::newRow("menu bar entry with no menu") << Target::MenuBarEntry << false;
        QTest::newRow("inside the open popup, beside the items") << Target::OpenedPopup << false;
        QTest::newRow("popup item") << Target::PopupItem << false;
    }

    void onlyAPressOnThePageActivatesIt()
    {
        QFETCH(Target, target);
        QFETCH(bool, activates);
        Form *page = shadedPageWaiting();
        QVERIFY(!shown(page, "Text2"));
        const QString caption = QStringLiteral("Caption left by a calibration file");
        app_->loadedFrame()->setCaption(caption);

        switch (target) {
        case Target::PageSurface:
            // Left of the introduction, where nothing lies on the surface.
            QVERIFY(!page->childAt(QPoint(3, 3)));
            QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(3, 3));
            break;
        case Target::PageTextBox:
            QTest::mouseClick(widgetOf(page, "Text1"), Qt::LeftButton);
            break;
        case Target::PageSlider:
            QTest::mouseClick(widgetOf(page, "Slider1"), Qt::LeftButton);
            break;
        case Target::MenuBarEntry:
            clickBarEntry(page, "mnuHelp");
            QCOMPARE(fakes_.messages->shown.size(), 1);
            break;
        case Target::OpenedPopup: {
            clickBarEntry(page, "mnuFile");
            QMenu *popup = page->menu(QStringLiteral("mnuFile"))->menu();
            // The separator above the window list: inside the popup, on no item.
            QAction *separator = nullptr;
            for (QAction *a : popup->actions())
                if (a->isSeparator() && !separator)
                    separator = a;
            QVERIFY(separator);
            QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(separator).center());
            if (popup->isVisible())
                QTest::keyClick(popup, Qt::Key_Escape);
            QTRY_VERIFY(!popup->isVisible());
            break;
        }
        case Target::PopupItem:
            chooseWithMouse(page, "mnuFile", "mnutestPrint");
            QVERIFY(!shown(page, "Picture1")); // Test Print ran
            break;
        }

        QCOMPARE(shown(page, "Text2"), activates);
        QCOMPARE(app_->loadedFrame()->caption(), activates ? QStringLiteral("Tallyver Printer") : caption);
        QCOMPARE(app_->loadedFrame()->activeChild(), page);
    }

    void sliderClickIsTheLeftButton_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<int>("clicks");
        QTest::addColumn<int>("value");
        // A press above the thumb pages the value up by 5 from the middle.
        QTest::newRow("left button pages and clicks") << Qt::LeftButton << 1 << 5;
        QTest::newRow("right button does nothing") << Qt::RightButton << 0 << 10;
        QTest::newRow("middle button does nothing") << Qt::MiddleButton << 0 << 10;
    }

    void sliderClickIsTheLeftButton()
    {
        QFETCH(Qt::MouseButton, button);
        QFETCH(int, clicks);
        QFETCH(int, value);
        // The unshaded page arms its layout timer on the slider's Click.
        clickBarEntry(form("frmCheck"), "mnunoshade");
        Form *page = form("frmCheck2");
        QCOMPARE(app_->loadedFrame()->activeChild(), page);
        SliderControl *slider = page->slider(QStringLiteral("Slider1"));
        QCOMPARE(slider->value(), 10);
        QSignalSpy clicked(slider, &SliderControl::clicked);

        QTest::mouseClick(slider->slider(), button, {}, QPoint(slider->slider()->width() / 2, 2));

        QCOMPARE(clicked.count(), clicks);
        QCOMPARE(slider->value(), value);
        // The offset shown follows the thumb once the layout timer has ticked.
        QTRY_COMPARE(page->control(QStringLiteral("Text1"))->text(), QString::number(10 - value));
    }
};

QTEST_MAIN(TestMenuMouse)
#include "tst_menu_mouse.moc"
