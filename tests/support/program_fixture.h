#pragma once

#include "app/program.h"
#include "fake_services.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/widget_control.h"
#include "page/register_page_form.h"

#include <memory>

namespace testing {

// The program's forms wired as main() wires them, on fake services. A test that needs a stand-in
// for one form registers it after build(), under that form's name, before the form loads.
struct ProgramFixture
{
    FakeServices fakes;
    std::unique_ptr<forms::FormsApp> app;

    // Every form registered, none loaded yet.
    forms::FormsApp &build()
    {
        app = std::make_unique<forms::FormsApp>(fakes.services());
        registerProgramForms(*app);
        return *app;
    }

    // The program as the user starts it: the start-up page loads, and with it the frame.
    forms::FormsApp &start()
    {
        if (!app)
            build();
        app->form(QString::fromLatin1(kStartupForm));
        return *app;
    }

    RegisterPageForm *page(const char *name)
    {
        return app->form<RegisterPageForm>(QString::fromLatin1(name));
    }

    // Ends the program and gives the next test fresh fakes; false when a window outlived it.
    bool end()
    {
        const bool closed = closeProgram(app);
        fakes = FakeServices();
        return closed;
    }
};

// The widget of a control that is one.
inline QWidget *widgetOf(const forms::Form *form, const char *name)
{
    return qobject_cast<forms::WidgetControl *>(form->control(QString::fromLatin1(name)))->widget();
}

} // namespace testing
