#include "printing/print_dispatch.h"

#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/print_request_marker.h"
#include "printing/default_printer.h"
#include "printing/page_image.h"
#include "printing/printer_selection_dialog.h"
#include "printing/sentence.h"

namespace printing {

namespace {

// The row the user chose names the printer; with no row chosen the current printer and its
// copies stay as they are.
void applyChosenPrinter(const PrinterSelection4 &dialog, forms::CurrentPrinter &current)
{
    const QString name = dialog.selectedRowText();
    if (name.isEmpty())
        return;
    current.setDeviceName(name);
    current.setCopies(qBound(1, dialog.copiesText().toInt(), 32767));
}

// The printer a job goes to: the one the program chose, else the default printer of the list
// the dialog took as it opened.
forms::Result<QString> printerOfJob(const PrinterSelection4 &dialog, const forms::CurrentPrinter &current)
{
    if (!current.deviceName().isEmpty())
        return current.deviceName();
    const QString name = deviceNameOfEntry(dialog.installed().defaultEntry);
    if (name.isEmpty())
        return forms::Failure{QStringLiteral("There is no default printer.")};
    return name;
}

} // namespace

QString nothingPrintedMessage(const QString &reason)
{
    return asSentence(reason) + QStringLiteral(" Nothing was printed.");
}

void dispatchPrint(PrinterSelection4 &dialog, const PrintOrder &order)
{
    forms::FormsApp &app = dialog.app();
    applyChosenPrinter(dialog, app.printer());
    for (const PrintBranch &branch : order) {
        // Testing a form that was never loaded loads it.
        forms::Form *form = app.form(branch.form);
        if (!form || !forms::PrintRequestMarker(*form).isMarked())
            continue;
        const forms::Result<QString> printer = printerOfJob(dialog, app.printer());
        const forms::Result<> printed =
            printer ? printPageImage(*form, *printer, app.printer().copies(), *app.services().printers)
                    : forms::Result<>(forms::Failure{printer.error()});
        if (!printed) {
            // Nothing pretends it printed: the form stays marked and in its view.
            app.messageBox(nothingPrintedMessage(printed.error()));
            return;
        }
        app.unload(&dialog);
        for (const QString &hidden : branch.hideFirst)
            app.hide(hidden);
        app.show(branch.form);
        form->afterPrint();
        return;
    }
}

} // namespace printing
