// The printer selection dialog on the private CUPS server: its queues A4Margins, Alpha, Beta (the
// server's default), Gamma and LetterMargins, as the program's own printer catalogue reads them.

#include "../../support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/forms_app.h"
#include "forms/list_view.h"
#include "printing/default_printer.h"
#include "printing/printer_selection_dialog.h"

#include <QApplication>
#include <QTest>

// Runs on the real services from programServices(), so the queues and the default come from the
// server that CUPS_SERVER names.
class TestPrinterSelectionCups : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Without it the catalogue would ask some other print server, and the queue names below
        // would not be found.
        QVERIFY2(qEnvironmentVariableIsSet("CUPS_SERVER"),
                 "run through CTest: the CupsServer fixture sets it");
        tallyverInitArt();
    }

    void cleanup()
    {
        // Forms closed with deleteLater are only deleted once DeferredDelete events run; running
        // them first means any top-level widget left is a real leak.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(QApplication::topLevelWidgets().isEmpty(), "a window outlived its test");
    }

    void defaultPrinterIsTheServerDefault()
    {
        const forms::Services services = programServices();
        const forms::Result<forms::PrinterList> list = services.printers->printers();
        QVERIFY2(list.ok(), qPrintable(list.error()));
        // The server's default queue comes through as the list's defaultEntry; its device name
        // must be Beta.
        QCOMPARE(printing::deviceNameOfEntry(list->defaultEntry), QStringLiteral("Beta"));
    }

    void listsTheQueuesWithTheDefaultSelected()
    {
        forms::Services services = programServices();
        // A message box would wait for a user; record it instead.
        auto messages = std::make_shared<testing::FakeMessageBoxes>();
        services.messages = messages;
        services.quit = [] {};
        auto app = std::make_unique<forms::FormsApp>(services);
        registerProgramForms(*app);
        app->frame();

        app->show(QString::fromLatin1(PrinterSelection4::kName));
        auto *dialog = app->form<PrinterSelection4>(QString::fromLatin1(PrinterSelection4::kName));
        QVERIFY(dialog);
        QVERIFY(messages->shown.isEmpty());
        forms::ListViewControl *list = dialog->listView("PrinterList");
        const QStringList queues = {QStringLiteral("A4Margins"), QStringLiteral("Alpha"),
                                    QStringLiteral("Beta"), QStringLiteral("Gamma"),
                                    QStringLiteral("LetterMargins")};
        QCOMPARE(list->count(), queues.size());
        for (int position = 1; position <= list->count(); ++position) {
            QCOMPARE(list->itemText(position), queues.at(position - 1));
            // Each key is the queue name followed by its zero-based index: "Beta" at position 3
            // has the key "Beta2".
            QCOMPARE(list->itemKey(position), queues.at(position - 1) + QString::number(position - 1));
        }
        // Positions start at 1, so Beta, the third queue, is at 3.
        QCOMPARE(dialog->selectedRowPosition(), 3);
        QCOMPARE(dialog->selectedRowText(), QStringLiteral("Beta"));
        // The copies box starts at 1.
        QCOMPARE(dialog->copiesText(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestPrinterSelectionCups)
#include "tst_printer_selection_cups.moc"
