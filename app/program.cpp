/*
 * Wires the program into the forms toolkit. It registers the frame factory and the spacer, cover,
 * printer dialog and both register page forms, each with a placement and a factory. It also
 * supplies services whose printer catalogue is backed by CUPS. The printer dialog takes a print
 * order that is built once, at registration.
 */
#include "app/program.h"

#include "app/main_frame.h"
#include "app/spacer_form.h"
#include "cover/cover_form.h"
#include "forms/forms_app.h"
#include "page/register_page_form.h"
#include "printing/cups_module_catalogue.h"
#include "printing/printer_selection_dialog.h"

namespace {

// The page forms in the order the print dispatch tests their print request markers; the
// unshaded page comes back alone, the other page forms hidden.
printing::PrintOrder printOrder()
{
    const QString shaded = QString::fromLatin1(shadedPage().formName);
    const QString unshaded = QString::fromLatin1(unshadedPage().formName);
    const QString cover = QString::fromLatin1(CoverForm::kName);
    return {{shaded, {}}, {cover, {}}, {unshaded, {shaded, cover}}};
}

} // namespace

void registerProgramForms(forms::FormsApp &app)
{
    app.setFrameFactory([](forms::FormsApp &a) { return new MainFrame(a); });
    using Placement = forms::Form::Placement;
    app.registerForm(QString::fromLatin1(SpacerForm::kName), Placement::Child,
                     [](forms::FormsApp &a) { return new SpacerForm(a); });
    app.registerForm(QString::fromLatin1(CoverForm::kName), Placement::Child,
                     [](forms::FormsApp &a) { return new CoverForm(a, RegisterPageForm::kShadedName); });
    app.registerForm(QString::fromLatin1(PrinterSelection4::kName), Placement::TopLevel,
                     [order = printOrder()](forms::FormsApp &a) { return new PrinterSelection4(a, order); });
    app.setPrinterDialog(QString::fromLatin1(PrinterSelection4::kName));
    // Each factory captures the variant's address and dereferences it only when the form is built.
    // The objects returned by shadedPage() and unshadedPage() must therefore outlive the registry.
    for (const PageVariant *page : {&shadedPage(), &unshadedPage()})
        app.registerForm(QString::fromLatin1(page->formName), Placement::Child, [page](forms::FormsApp &a) {
            return new RegisterPageForm(a, *page, CoverForm::kName);
        });
}

forms::Services programServices()
{
    forms::Services services = forms::systemServices();
    // Only the printer catalogue is replaced; every other service keeps its system value.
    services.printers = std::make_shared<printing::CupsModuleCatalogue>();
    return services;
}
