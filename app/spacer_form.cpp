/*
 * Constructs the spacer as a child with a fixed geometry, captioned with its own name.
 */
#include "app/spacer_form.h"

SpacerForm::SpacerForm(forms::FormsApp &app)
    : forms::Form(app, QString::fromLatin1(kName), Placement::Child, {0, 0, 90, 15450},
                  QString::fromLatin1(kName))
{
}
