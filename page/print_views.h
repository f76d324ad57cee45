#pragma once

#include <QObject>

namespace forms {
class Form;
}

// The register page's views: the Edit view, and the Print and TestPrint views that a print
// request switches to. A view is nothing but the state of the page's controls.
enum class PrintRequest { Print, TestPrint };

// Marks the page as waiting to be printed, opens the printer dialog and switches the view.
// The shaded page opens the dialog right after marking itself, the unshaded one last.
void requestPrint(forms::Form &page, PrintRequest request, bool dialogFirst);

// Back to the Edit view after the page has printed; clears its mark.
void restoreEditView(forms::Form &page);

// Binds the page's "&Print" and "Test Print" commands.
class PrintViews : public QObject
{
    Q_OBJECT
public:
    PrintViews(forms::Form &page, bool dialogFirst);
};
