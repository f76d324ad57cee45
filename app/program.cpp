#include "app/program.h"

#include "app/main_frame.h"
#include "app/spacer_form.h"
#include "cover/cover_form.h"
#include "forms/forms_app.h"
#include "page/register_page_form.h"
#include "printing/printer_selection_dialog.h"

void registerProgramForms(forms::FormsApp &app)
{
    app.setFrameFactory([](forms::FormsApp &a) { return new MainFrame(a); });
    using Placement = forms::Form::Placement;
    app.registerForm(QString::fromLatin1(SpacerForm::kName), Placement::Child,
                     [](forms::FormsApp &a) { return new SpacerForm(a); });
    app.registerForm(QString::fromLatin1(CoverForm::kName), Placement::Child,
                     [](forms::FormsApp &a) { return new CoverForm(a); });
    app.registerForm(QString::fromLatin1(PrinterSelection4::kName), Placement::TopLevel,
                     [](forms::FormsApp &a) { return new PrinterSelection4(a); });
    for (const PageVariant *page : {&shadedPage(), &unshadedPage()})
        app.registerForm(QString::fromLatin1(page->formName), Placement::Child,
                         [page](forms::FormsApp &a) { return new RegisterPageForm(a, *page); });
}
