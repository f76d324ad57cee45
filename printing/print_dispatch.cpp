#include "printing/print_dispatch.h"

#include "forms/control.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "page/print_views.h"
#include "printing/printer_selection_dialog.h"

#include <array>

namespace {

struct Branch
{
    const char *form;
    bool registerPage;                 // goes back to its Edit view after printing
    std::array<const char *, 2> hides; // forms hidden before the printed one is shown again
};

// The order the markers are tested in, and what follows the print of each.
constexpr std::array<Branch, 3> kBranches = {{
    {"frmCheck", true, {}},
    {"frmCheckCover", false, {}},
    {"frmCheck2", true, {"frmCheck", "frmCheckCover"}},
}};

bool isMarked(forms::Form &form)
{
    return !form.control(QStringLiteral("Command1"))->isEnabled();
}

// The row's position names the printer at that place in the collection; a printer removed
// since the dialog listed it no longer matches and is reported rather than swapped for another.
bool applyChosenPrinter(PrinterSelection4 &dialog, forms::FormsApp &app)
{
    const QString text = dialog.selectedRowText();
    if (text.isEmpty())
        return true;
    const forms::Result<forms::PrinterList> list = app.services().printers->printers();
    const QStringList names = list.ok() ? list->names : QStringList();
    const int index = dialog.selectedRowPosition() - 1;
    if (index < 0 || index >= names.size() || names.at(index) != text) {
        app.messageBox(
            QStringLiteral("The printer \"%1\" is no longer installed. Nothing was printed.").arg(text));
        return false;
    }
    app.printer().setDeviceName(names.at(index));
    app.printer().setCopies(qBound(1, dialog.copiesText().toInt(), 32767));
    return true;
}

} // namespace

void dispatchPrint(PrinterSelection4 &dialog)
{
    forms::FormsApp &app = dialog.app();
    if (!applyChosenPrinter(dialog, app))
        return;
    for (const Branch &branch : kBranches) {
        forms::Form *form = app.form(QString::fromLatin1(branch.form));
        if (!form || !isMarked(*form))
            continue;
        const forms::PrintOutcome outcome =
            forms::printPageImage(*form, app.printer(), *app.services().printers);
        if (!outcome.printed) {
            // Nothing pretends it printed: the form stays marked and in its view.
            app.messageBox(outcome.error + QStringLiteral(" Nothing was printed."));
            return;
        }
        app.unload(&dialog);
        for (const char *hidden : branch.hides)
            if (hidden)
                app.hide(QString::fromLatin1(hidden));
        app.show(QString::fromLatin1(branch.form));
        if (branch.registerPage)
            restoreEditView(*form);
        return;
    }
}
