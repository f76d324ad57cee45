#pragma once

#include "forms/form.h"
#include "page/page_variant.h"

// A register page: frmCheck (shaded, the start-up form) and frmCheck2 (unshaded) are two
// instances of this form, set apart by their PageVariant.
class RegisterPageForm : public forms::Form
{
    Q_OBJECT
public:
    RegisterPageForm(forms::FormsApp &app, const PageVariant &variant);

    const PageVariant &variant() const { return variant_; }

private:
    const PageVariant &variant_;
};
