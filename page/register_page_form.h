#pragma once

#include "forms/form.h"
#include "page/page_variant.h"
#include "page/print_views.h"

#include <optional>

namespace forms {
class SliderControl;
class TextBox;
} // namespace forms

// A register page: frmCheck (shaded, the start-up form) and frmCheck2 (unshaded) are two
// instances of this form, set apart by their PageVariant. It fills in its instructions at load,
// names itself in the frame's caption whenever it becomes active, and moves between the shaded,
// unshaded and cover pages. Open, Save As, Test Print and Print are bound from outside through
// onMenu().
class RegisterPageForm : public forms::Form
{
    Q_OBJECT
public:
    static constexpr const char *kShadedName = "frmCheck";
    static constexpr const char *kUnshadedName = "frmCheck2";

    // coverForm names the form that "Tallyver Cover Printer" shows.
    RegisterPageForm(forms::FormsApp &app, const PageVariant &variant, const char *coverForm);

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

    // The controls the page fills in itself, bound once its design is built.
    struct Controls
    {
        forms::TextBox &introduction;      // Text100
        forms::TextBox &title;             // Text2
        forms::SliderControl &slider;      // Slider1
        forms::TextBox &examplesAbove;     // Text300
        forms::TextBox &examplesBelow;     // Text301
        forms::TextBox &assembly;          // Text302
        forms::TextBox &finished;          // Text303
        forms::TextBox &directionsHeading; // Text304
        forms::TextBox &directions;        // Text305
        forms::TextBox &notes;             // Text4
        forms::TextBox *resolution;        // Restxt, on a page that sizes the frame; else none
    };
    // Builds the variant's controls, menus and timers and binds the page's own controls.
    Controls buildDesign();

    const PageVariant &variant_;
    const char *coverForm_;
    const Controls controls_;
    std::optional<PrintViews> printViews_;
};
