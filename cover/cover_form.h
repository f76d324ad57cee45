#pragma once

#include "forms/form.h"
#include "forms/print_request_marker.h"

#include <optional>

namespace forms {
class TextBox;
}

// frmCheckCover: the booklet's cover sheet at full size, with its cut, fold and staple marks
// around a blank page area, a title, the instructions and two free text areas. It is shown and
// hidden, never unloaded, so what the user typed stays for the whole run.
class CoverForm : public forms::Form
{
    Q_OBJECT
public:
    static constexpr const char *kName = "frmCheckCover";
    static constexpr const char *kFrameCaption = "Orvenholt Tallyver Cover Printer";
    static constexpr const char *kTitle = " Tallyver Cover Printer. ";
    static constexpr const char *kInstructions =
        "Use thick paper for the Cover. Something like a manila Envelope or folder. It's up to you to "
        "decide how thick you want the cover to be.";

    // backTo names the register page that "Go Back" shows.
    CoverForm(forms::FormsApp &app, const char *backTo);

protected:
    void onActivate() override;

private:
    void requestPrint();
    void goBack();

    // The boxes the cover fills in itself, bound once its design is built.
    struct Controls
    {
        forms::TextBox &title;        // Text2
        forms::TextBox &instructions; // Text1
    };
    // Builds the cover's controls and menus, puts its boxes in tab order and binds its own boxes.
    Controls buildDesign();

    const char *backTo_;
    const Controls controls_;
    std::optional<forms::PrintRequestMarker> marker_;
};
