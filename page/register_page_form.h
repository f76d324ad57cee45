#pragma once

#include "forms/form.h"
#include "page/page_variant.h"
#include "page/print_views.h"

#include <optional>

// A register page: frmCheck (shaded, the start-up form) and frmCheck2 (unshaded) are two
// instances of this form, set apart by their PageVariant. It fills in its instructions at load,
// names itself in the frame's caption whenever it becomes active, and moves between the shaded,
// unshaded and cover pages. Open, Save As, Test Print and Print are bound from outside through
// onMenu().
class RegisterPageForm : public forms::Form
{
    Q_OBJECT
public:
    RegisterPageForm(forms::FormsApp &app, const PageVariant &variant);

    const PageVariant &variant() const { return variant_; }
    // Printed: back to the Edit view.
    void afterPrint() override;

protected:
    void onLoad() override;
    void onActivate() override;
    void onUnload() override;

private:
    void showScreenResolution();
    void sizeFrameToScreen();
    void switchPage();
    void showCover();

    const PageVariant &variant_;
    std::optional<PrintViews> printViews_;
};
