/*
 * Tests the printer selection dialog on its own, with a fake printer catalogue behind FormsApp. It
 * checks the list contents and default row, the row icon, the size and centring, the tab order,
 * and the copies scroll bar. It also checks what happens when the dialog is closed and reopened,
 * requested again while open, or refused because no printer list is available. Each test opens the
 * dialog through FormsApp::show. Cleanup destroys the program and flushes deferred deletes before
 * requiring that no top-level window remains.
 */
#include "../support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/forms_app.h"
#include "forms/list_view.h"
#include "forms/mdi_frame.h"
#include "forms/widget_controls.h"
#include "printing/printer_selection_dialog.h"

#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

namespace {

// One name serves for showing, looking up and unloading the dialog, and for matching its window's
// objectName.
const QString kDialog = QString::fromLatin1(PrinterSelection4::kName);

// Counts the times a window of the given name is shown.
class ShowCounter : public QObject
{
public:
    // Installed as an application event filter, it sees Show events for every widget and counts
    // only those whose objectName matches.
    explicit ShowCounter(const QString &name, QObject *parent) : QObject(parent), name_(name) {}
    int shows = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == name_)
            ++shows;
        // Returning false lets every event reach its widget unchanged.
        return false;
    }

private:
    QString name_;
};

} // namespace

class TestPrinterSelection : public QObject
{
    Q_OBJECT

    testing::FakeServices fakes_;
    std::unique_ptr<forms::FormsApp> app_;

    // A print request: the dialog opens, or comes to the front when it is open.
    PrinterSelection4 *request()
    {
        // The cast yields null when the dialog did not load, as happens when no printer list is
        // available.
        app_->show(kDialog);
        return qobject_cast<PrinterSelection4 *>(app_->loadedForm(kDialog));
    }
    static QScrollBar *copiesBar(PrinterSelection4 *d) { return d->scrollBar("VScroll1")->scrollBar(); }
    // The copies bar is inverted, with its value being minus the copy count, so
    // SliderSingleStepSub raises copies by one; for example, raising 1 to 5 takes four steps.
    static void raiseCopiesTo(PrinterSelection4 *d, int copies)
    {
        while (d->copiesText().toInt() < copies)
            copiesBar(d)->triggerAction(QAbstractSlider::SliderSingleStepSub);
    }
    // Delivers pending deleteLater deletions so closed widgets are really gone before they are
    // checked.
    static void settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void init()
    {
        fakes_ = testing::FakeServices();
        fakes_.printers->names = {QStringLiteral("Alpha"), QStringLiteral("Beta"), QStringLiteral("Gamma")};
        fakes_.printers->entry = QStringLiteral("Beta,Generic PDF,cups");
        app_ = std::make_unique<forms::FormsApp>(fakes_.services());
        registerProgramForms(*app_);
        app_->frame(); // the frame is always there when a page asks for a print
    }

    void cleanup()
    {
        // Destroys the program before settling, so its deferred deletions are queued when settle
        // runs.
        app_.reset();
        settle();
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window outlived its test");
    }

    void listsPrintersInCollectionOrder_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("selected");
        QTest::newRow("second printer is the default") << QStringLiteral("Beta,Generic PDF,cups") << 2;
        QTest::newRow("default differs only in letter case") << QStringLiteral("beta,Generic PDF,cups") << 0;
        QTest::newRow("default not installed") << QStringLiteral("Delta,Generic PDF,cups") << 0;
        QTest::newRow("no default") << QStringLiteral(",,,") << 0;
    }

    // Positions are 1-based, and keys are the name plus its 0-based index, so Gamma at position 3
    // has key "Gamma2". The default is matched case-sensitively; "beta", an uninstalled name or
    // none all give position 0, meaning no row is selected.
    void listsPrintersInCollectionOrder()
    {
        QFETCH(QString, entry);
        QFETCH(int, selected);
        fakes_.printers->entry = entry;
        PrinterSelection4 *d = request();
        QVERIFY(d);
        QVERIFY(d->isVisible());
        forms::ListViewControl *list = d->listView("PrinterList");
        QCOMPARE(list->count(), 3);
        for (int position = 1; position <= 3; ++position) {
            const QString name = fakes_.printers->names.at(position - 1);
            QCOMPARE(list->itemText(position), name);
            QCOMPARE(list->itemKey(position), name + QString::number(position - 1));
        }
        QCOMPARE(d->selectedRowPosition(), selected);
        QCOMPARE(d->selectedRowText(), selected ? fakes_.printers->names.at(selected - 1) : QString());
        QCOMPARE(list->listWidget()->selectedItems().size(), selected ? 1 : 0);
        QCOMPARE(d->copiesText(), QStringLiteral("1"));
        QVERIFY(fakes_.messages->shown.isEmpty());
    }

    void rowsShowThePrinterIcon()
    {
        forms::ListViewControl *list = request()->listView("PrinterList");
        // Converting to one pixel format keeps the comparison from failing on format alone.
        auto image = [](const QPixmap &p) { return p.toImage().convertToFormat(QImage::Format_ARGB32); };
        // Widget row 1 is list position 2; its icon must equal large image 2 and differ from image
        // 1.
        const QImage shown = image(list->listWidget()->item(1)->icon().pixmap(48, 48));
        QCOMPARE(shown, image(list->largeImage(2)));
        QVERIFY(shown != image(list->largeImage(1)));
    }

    void opensCentredOnTheFrame()
    {
        PrinterSelection4 *d = request();
        QVERIFY(d->isWindow());
        QCOMPARE(d->parentWidget(), nullptr);
        // At the fake screen's 15 twips per pixel, 7335 / 15 = 489 and 2625 / 15 = 175.
        QCOMPARE(d->size(), QSize(489, 175)); // 7335 x 2625 twips
        const QPoint offset = d->frameGeometry().center() - app_->loadedFrame()->frameGeometry().center();
        // Allows two pixels of rounding between the dialog's centre and the frame's centre.
        QVERIFY2(offset.manhattanLength() <= 2,
                 qPrintable(QStringLiteral("%1,%2").arg(offset.x()).arg(offset.y())));
    }

    void keyboardReachesEveryControlInTableOrder()
    {
        PrinterSelection4 *d = request();
        QStringList stops;
        QWidget *w = d->listView("PrinterList")->widget();
        // Walks the focus chain once around from the list, keeping only widgets that accept Tab
        // focus.
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                stops << w->objectName();
            w = w->nextInFocusChain();
        } while (w != d->listView("PrinterList")->widget());
        QCOMPARE(stops, QStringList({"PrinterList", "NoCopies", "VScroll1", "cmdPrint", "cmdCancel"}));

        // Because the bar is inverted, Up raises the count to 2 and Down lowers it back to 1.
        QTest::keyClick(copiesBar(d), Qt::Key_Up);
        QCOMPARE(d->copiesText(), QStringLiteral("2"));
        QTest::keyClick(copiesBar(d), Qt::Key_Down);
        QCOMPARE(d->copiesText(), QStringLiteral("1"));
    }

    // Copies stay within 1 to 32767: the arrows stop at both ends instead of wrapping.
    void copiesArrows_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("copies");
        QTest::newRow("down arrow at 1 stays 1") << 1 << int(QAbstractSlider::SliderSingleStepAdd) << "1";
        QTest::newRow("up arrow at 1 gives 2") << 1 << int(QAbstractSlider::SliderSingleStepSub) << "2";
        QTest::newRow("down arrow at 3 gives 2") << 3 << int(QAbstractSlider::SliderSingleStepAdd) << "2";
        QTest::newRow("up arrow at 32767 stays 32767")
            << 32767 << int(QAbstractSlider::SliderSingleStepSub) << "32767";
        QTest::newRow("down arrow at 32767 gives 32766")
            << 32767 << int(QAbstractSlider::SliderSingleStepAdd) << "32766";
    }

    void copiesArrows()
    {
        QFETCH(int, start);
        QFETCH(int, action);
        QFETCH(QString, copies);
        PrinterSelection4 *d = request();
        // Copies are set by placing the bar at minus the wanted count.
        d->scrollBar("VScroll1")->setValue(-start);
        QCOMPARE(d->copiesText(), QString::number(start));
        copiesBar(d)->triggerAction(QAbstractSlider::SliderAction(action));
        QCOMPARE(d->copiesText(), copies);
    }

    void closingAndOpeningAgainStartsAfresh_data()
    {
        QTest::addColumn<bool>("fromTitleBar");
        QTest::newRow("Cancel") << false;
        QTest::newRow("close box of the title bar") << true;
    }

    void closingAndOpeningAgainStartsAfresh()
    {
        QFETCH(bool, fromTitleBar);
        QPointer<PrinterSelection4> d = request();
        raiseCopiesTo(d, 5);
        QCOMPARE(d->copiesText(), QStringLiteral("5"));
        d->listView("PrinterList")->selectItem(3);

        if (fromTitleBar)
            d->close();
        else
            QTest::mouseClick(d->button("cmdCancel")->widget(), Qt::LeftButton);
        // Both ways of closing unload the dialog, and it is deleted only after settle; the
        // QPointer shows that deletion.
        QVERIFY(!app_->isLoaded(kDialog));
        settle();
        QVERIFY(d.isNull());

        // Adding Delta checks that reopening reads the list again: 4 rows, copies back to 1, bar
        // at -1, and the default Beta selected again.
        fakes_.printers->names.append(QStringLiteral("Delta"));
        PrinterSelection4 *again = request();
        QCOMPARE(again->copiesText(), QStringLiteral("1"));
        QCOMPARE(copiesBar(again)->value(), -1);
        QCOMPARE(again->selectedRowPosition(), 2);
        QCOMPARE(again->listView("PrinterList")->count(), 4);
    }

    void requestWhileOpenKeepsSelectionAndCopies()
    {
        PrinterSelection4 *d = request();
        d->listView("PrinterList")->selectItem(3);
        raiseCopiesTo(d, 3);
        fakes_.printers->names.append(QStringLiteral("Delta"));

        // A request while the dialog is open returns the same object and does not read the list
        // again, so Delta is absent and row 3 and 3 copies remain.
        QCOMPARE(request(), d);
        QVERIFY(d->isVisible());
        QCOMPARE(d->selectedRowPosition(), 3);
        QCOMPARE(d->selectedRowText(), QStringLiteral("Gamma"));
        QCOMPARE(d->copiesText(), QStringLiteral("3"));
        QCOMPARE(d->listView("PrinterList")->count(), 3);
    }

    void noPrinterListShowsWhyAndNeverTheDialog_data()
    {
        QTest::addColumn<QString>("listFailure");
        QTest::addColumn<QString>("text");
        // An empty list with no failure gives a fixed text, double space included; a failing query
        // shows its reason as it is.
        QTest::newRow("no printer installed")
            << QString()
            << QStringLiteral("No Printers Are  Installed!\r\n\r\n"
                              "You must install at least one printer before you can print!");
        QTest::newRow("print server cannot be reached")
            << QStringLiteral("The print server cannot be reached.")
            << QStringLiteral("The print server cannot be reached.");
    }

    void noPrinterListShowsWhyAndNeverTheDialog()
    {
        QFETCH(QString, listFailure);
        QFETCH(QString, text);
        fakes_.printers->names.clear();
        fakes_.printers->listFailure = listFailure;
        ShowCounter shows(kDialog, this);
        // The filter is installed only around show, so any Show of the dialog during the request
        // is counted.
        qApp->installEventFilter(&shows);
        app_->show(kDialog);
        qApp->removeEventFilter(&shows);

        QCOMPARE(fakes_.messages->shown.size(), 1);
        const testing::ShownMessage &m = fakes_.messages->shown.constFirst();
        QCOMPARE(m.text, text);
        QCOMPARE(m.icon, forms::MessageIcon::Stop);
        QCOMPARE(m.title, QStringLiteral("No Printer Available!"));
        QCOMPARE(shows.shows, 0);
        QVERIFY(!app_->isLoaded(kDialog));
        // form() tries to load the dialog again, which shows a second message, so the failed load
        // leaves nothing behind.
        QCOMPARE(app_->form(kDialog), nullptr); // a later request tries again
        QCOMPARE(fakes_.messages->shown.size(), 2);
        settle();
        // After settle, no top-level window may carry the dialog's name.
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(w->objectName() != kDialog);
    }
};

QTEST_MAIN(TestPrinterSelection)
#include "tst_printer_selection.moc"
