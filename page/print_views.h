#pragma once

#include "forms/print_request_marker.h"

#include <QList>

namespace forms {
class Control;
class Form;
class LineControl;
} // namespace forms

// The register page's views: the Edit view, and the Print and TestPrint views that a print
// request switches to. A view is nothing but the state of the page's controls.
enum class PrintRequest { Print, TestPrint };

// A register page's "&Print" and "Test Print" commands and the controls its views switch, bound
// once when the page is made. The page must already hold its controls and menus.
class PrintViews
{
public:
    // dialogFirst: the printer dialog opens right after the page marks itself (the shaded page)
    // rather than as the request's last step (the unshaded page).
    PrintViews(forms::Form &page, bool dialogFirst);

    // Marks the page as waiting to be printed, opens the printer dialog and switches the view.
    void requestPrint(PrintRequest request);
    // Back to the Edit view after the page has printed; clears its mark.
    void restoreEditView();

private:
    using Controls = QList<forms::Control *>;

    forms::Form &page_;
    bool dialogFirst_;
    forms::PrintRequestMarker marker_;
    forms::Control &offsetBox_;           // Text1
    forms::Control &title_;               // Text2
    forms::Control &topMarker_;           // Text3
    forms::Control &notes_;               // Text4
    forms::Control &intro_;               // Text100
    forms::Control &artwork_;             // Picture1
    forms::Control &downLabel_;           // Label1
    Controls directions_;                 // Text300 to Text305
    Controls examples_;                   // their pictures, frames, sketch lines and captions
    Controls inchHints_;                  // Label29 to Label35
    QList<forms::LineControl *> outline_; // Line1 to Line4
};
