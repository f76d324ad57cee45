#include "page/print_views.h"

#include "forms/control.h"
#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/forms_app.h"

#include <initializer_list>

namespace {

// A run of numbered controls, "Text300" to "Text305".
struct Run
{
    const char *stem;
    int first;
    int last;
};

// What the print views take off the page.
constexpr Run kDirections[] = {{"Text", 300, 305}};
constexpr Run kExamples[] = {{"Label", 200, 207}, {"Line", 6, 21}, {"Picture", 12, 17}, {"Shape", 1, 4}};
constexpr Run kInchHints[] = {{"Label", 29, 35}};
constexpr Run kOutline[] = {{"Line", 1, 4}};

template <class F> void forEach(std::initializer_list<Run> runs, F f)
{
    for (const Run &r : runs)
        for (int n = r.first; n <= r.last; ++n)
            f(QString::fromLatin1(r.stem) + QString::number(n));
}

template <class F, std::size_t N> void forEach(const Run (&runs)[N], F f)
{
    for (const Run &r : runs)
        forEach({r}, f);
}

void setVisible(forms::Form &page, std::initializer_list<const char *> names, bool visible)
{
    for (const char *n : names)
        page.control(QString::fromLatin1(n))->setVisible(visible);
}

template <std::size_t N> void setVisible(forms::Form &page, const Run (&runs)[N], bool visible)
{
    forEach(runs, [&](const QString &n) { page.control(n)->setVisible(visible); });
}

void setOutlineWidth(forms::Form &page, int pixels)
{
    forEach(kOutline, [&](const QString &n) { page.line(n)->setBorderWidth(pixels); });
}

void openPrinterDialog(forms::Form &page)
{
    page.app().show(QStringLiteral("PrinterSelection4"));
}

} // namespace

void requestPrint(forms::Form &page, PrintRequest request, bool dialogFirst)
{
    page.control(QStringLiteral("Command1"))->setEnabled(false);
    if (dialogFirst)
        openPrinterDialog(page);
    const bool test = request == PrintRequest::TestPrint;
    setVisible(page, {"Text100", "Text2", test ? "Picture1" : "Text4"}, false);
    setOutlineWidth(page, test ? 2 : 1);
    setVisible(page, kDirections, false);
    setVisible(page, kExamples, false);
    if (test)
        setVisible(page, {"Text3"}, true);
    else
        setVisible(page, kInchHints, false);
    if (!dialogFirst)
        openPrinterDialog(page);
}

void restoreEditView(forms::Form &page)
{
    page.control(QStringLiteral("Command1"))->setEnabled(true);
    setVisible(page, {"Text1", "Text2", "Text100"}, true);
    setVisible(page, kDirections, true);
    setVisible(page, kExamples, true);
    setVisible(page, kInchHints, true);
    setVisible(page, {"Label1"}, true);
    setVisible(page, {"Text3"}, false);
    setVisible(page, {"Picture1", "Text4"}, true);
    setOutlineWidth(page, 1);
}

PrintViews::PrintViews(forms::Form &page, bool dialogFirst) : QObject(&page)
{
    page.onMenu(QStringLiteral("mnuPrint"),
                [&page, dialogFirst] { requestPrint(page, PrintRequest::Print, dialogFirst); });
    page.onMenu(QStringLiteral("mnutestPrint"),
                [&page, dialogFirst] { requestPrint(page, PrintRequest::TestPrint, dialogFirst); });
}
