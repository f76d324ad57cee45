#include "app/program.h"

#include "app/main_frame.h"
#include "app/spacer_form.h"
#include "forms/forms_app.h"
#include "printing/printer_selection_dialog.h"

#include "app/startup_stand_in.h"

void registerProgramForms(forms::FormsApp &app)
{
    app.setFrameFactory([](forms::FormsApp &a) { return new MainFrame(a); });
    app.registerForm(QString::fromLatin1(SpacerForm::kName), [](forms::FormsApp &a) { return new SpacerForm(a); });
    app.registerForm(QString::fromLatin1(PrinterSelection4::kName), [](forms::FormsApp &a) { return new PrinterSelection4(a); });
    app.registerForm(QString::fromLatin1(kStartupForm), [](forms::FormsApp &a) { return new StartupStandIn(a); });
}
