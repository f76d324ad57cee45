/*
 * Hides and shows groups of a register page's controls to switch between the Edit view and the two
 * print views. The constructor binds every control once and hooks both print commands to
 * requestPrint. restoreEditView, run after printing, shows again each control a print view hid.
 */
#include "page/print_views.h"

#include "forms/control.h"
#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/forms_app.h"

namespace {

// A run of numbered controls, "Text300" to "Text305".
struct Run
{
    const char *stem;
    int first;
    int last;
};

// Each run includes both of its ends, so kExamples binds 8 labels, 16 lines, 6 pictures and 4
// shapes, 34 controls in all.
constexpr Run kDirections[] = {{"Text", 300, 305}};
constexpr Run kExamples[] = {{"Label", 200, 207}, {"Line", 6, 21}, {"Picture", 12, 17}, {"Shape", 1, 4}};
constexpr Run kInchHints[] = {{"Label", 29, 35}};
constexpr Run kOutline[] = {{"Line", 1, 4}};

// Each name is the stem followed by the decimal number, bound in run order and then in rising
// number, so Text300 comes first.
template <class T, std::size_t N> QList<T *> bindRuns(const forms::Form &page, const Run (&runs)[N])
{
    QList<T *> out;
    for (const Run &r : runs)
        for (int n = r.first; n <= r.last; ++n)
            out.append(&page.bind<T>((QByteArray(r.stem) + QByteArray::number(n)).constData()));
    return out;
}

template <class T> void setVisible(const QList<T *> &controls, bool visible)
{
    for (T *c : controls)
        c->setVisible(visible);
}

} // namespace

PrintViews::PrintViews(forms::Form &page, bool dialogFirst)
    : page_(page), dialogFirst_(dialogFirst), marker_(page), offsetBox_(page.bind<forms::Control>("Text1")),
      title_(page.bind<forms::Control>("Text2")), topMarker_(page.bind<forms::Control>("Text3")),
      notes_(page.bind<forms::Control>("Text4")), intro_(page.bind<forms::Control>("Text100")),
      artwork_(page.bind<forms::Control>("Picture1")), downLabel_(page.bind<forms::Control>("Label1")),
      directions_(bindRuns<forms::Control>(page, kDirections)),
      examples_(bindRuns<forms::Control>(page, kExamples)),
      inchHints_(bindRuns<forms::Control>(page, kInchHints)),
      outline_(bindRuns<forms::LineControl>(page, kOutline))
{
    page.onMenu(QStringLiteral("mnuPrint"), [this] { requestPrint(PrintRequest::Print); });
    page.onMenu(QStringLiteral("mnutestPrint"), [this] { requestPrint(PrintRequest::TestPrint); });
}

void PrintViews::requestPrint(PrintRequest request)
{
    // The mark is set before any other step, so it is in place whichever step opens the printer
    // dialog.
    marker_.mark();
    if (dialogFirst_)
        page_.app().showPrinterDialog();
    const bool test = request == PrintRequest::TestPrint;
    intro_.setVisible(false);
    title_.setVisible(false);
    (test ? artwork_ : notes_).setVisible(false);
    for (forms::LineControl *line : outline_)
        line->setBorderWidth(test ? 2 : 1);
    setVisible(directions_, false);
    setVisible(examples_, false);
    if (test)
        topMarker_.setVisible(true);
    else
        setVisible(inchHints_, false);
    if (!dialogFirst_)
        page_.app().showPrinterDialog();
}

void PrintViews::restoreEditView()
{
    // Shows every control either print view hides, and Text1 and Label1 too; it hides the Top
    // marker again and sets the outline back to width 1.
    marker_.clear();
    offsetBox_.setVisible(true);
    title_.setVisible(true);
    intro_.setVisible(true);
    setVisible(directions_, true);
    setVisible(examples_, true);
    setVisible(inchHints_, true);
    downLabel_.setVisible(true);
    topMarker_.setVisible(false);
    artwork_.setVisible(true);
    notes_.setVisible(true);
    for (forms::LineControl *line : outline_)
        line->setBorderWidth(1);
}
