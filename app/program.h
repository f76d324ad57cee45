#pragma once

#include "forms/services.h"
#include "page/register_page_form.h"

namespace forms {
class FormsApp;
}

// The system's services with the CUPS print server, which the program opens on its first print.
forms::Services programServices();

// Registers every form of the program with the registry and names the frame.
void registerProgramForms(forms::FormsApp &app);

// Start-up: the toolkit loads the start-up form, which loads the frame first.
inline constexpr const char *kStartupForm = RegisterPageForm::kShadedName;
