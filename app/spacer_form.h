#pragma once

#include "forms/form.h"

// Form3: a borderless white child with no behaviour; its height carries the frame's scroll
// range below the pages.
class SpacerForm : public forms::Form
{
    Q_OBJECT
public:
    static constexpr const char *kName = "Form3";
    explicit SpacerForm(forms::FormsApp &app);
};
