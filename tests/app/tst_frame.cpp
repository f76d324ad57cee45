#include "../support/program_fixture.h"
#include "app/spacer_form.h"
#include "art/art.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "forms/twips.h"

#include <QApplication>
#include <QMenuBar>
#include <QTest>

using namespace forms;

// The frame window and its spacer child, as the program builds them.
class TestFrame : public QObject
{
    Q_OBJECT

    testing::ProgramFixture program_;

    FormsApp &app() { return *program_.app; }

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void init() { program_.build(); }

    void cleanup() { QVERIFY2(program_.end(), "a window outlived its test"); }

    void captionWaitsUntilTheStartupPageIsActive()
    {
        MdiFrame *frame = app().frame(); // the frame alone, as it is before the start-up form loads
        QCOMPARE(frame->caption(), QString("    Please Wait......."));
        QCOMPARE(frame->caption().size(), 22);
        program_.start();
        QCOMPARE(frame->caption(), QString("Tallyver Printer"));
    }

    void frameHasItsDesignPlaceAndSize()
    {
        MdiFrame *frame = app().frame();
        QCOMPARE(frame->widthTwips(), 15240);
        QCOMPARE(frame->heightTwips(), 10590);
        QCOMPARE(frame->pos(), QPoint(5, 30));
        // No menus of its own: the spacer is its only child so far and has none either.
        QVERIFY(frame->menuBar()->actions().isEmpty());
    }

    void spacerStandsAtTheOriginAndCarriesTheScrollRange()
    {
        program_.start();
        Form *spacer = app().loadedForm(SpacerForm::kName);
        QVERIFY(spacer);
        QVERIFY(spacer->isVisible());
        QCOMPARE(spacer->windowTitle(), QString("Form3"));
        QCOMPARE(spacer->geometry(), QRect(0, 0, 6, 1030)); // 90 x 15450 twips
        // The client area reaches 15450 twips down: 570 below the pages' bottom edge.
        QWidget *client = app().loadedFrame()->clientArea();
        QCOMPARE(client->height(), toPixels(15450));
        Form *page = app().loadedForm(QString::fromLatin1(kStartupForm));
        QCOMPARE(client->height() - page->geometry().bottom() - 1, toPixels(570));
        QCOMPARE(client->palette().color(QPalette::Window), QColor(Qt::white));
    }

    void closingTheFrameEndsTheProgram()
    {
        program_.start();
        app().loadedFrame()->close();
        QVERIFY(!app().isLoaded(QString::fromLatin1(kStartupForm)));
        QVERIFY(!app().isLoaded(SpacerForm::kName));
        QCOMPARE(program_.fakes.quits, 1);
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"
