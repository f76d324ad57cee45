#pragma once

#include "forms/form.h"

// Stands in for the shaded register page until it exists: an empty child form.
class StartupStandIn : public forms::Form
{
    Q_OBJECT
public:
    explicit StartupStandIn(forms::FormsApp &app)
        : forms::Form(app, QStringLiteral("frmCheck"), Placement::Child, {-45, 300, 20910, 14580},
                      QStringLiteral("Tallyver Printer"))
    {
    }
};
