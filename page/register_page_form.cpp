#include "page/register_page_form.h"

#include <QIcon>

namespace {

constexpr forms::MenuSpec kFileMenu[] = {
    {"mnuFile", "&File", nullptr, nullptr, true},
    {"mnuopen", "Open", "mnuFile"},
    {"mnusave", "Save As", "mnuFile"},
    {"mnutestPrint", "Test Print", "mnuFile"},
    {"mnuPrint", "&Print", "mnuFile", "Ctrl+P"},
    {"mnuExit", "&Exit", "mnuFile", "Ctrl+E"},
};

} // namespace

RegisterPageForm::RegisterPageForm(forms::FormsApp &app, const PageVariant &variant)
    : forms::Form(app, QString::fromLatin1(variant.formName), Placement::Child, {-45, 300, 20910, 14580},
                  QStringLiteral("Tallyver Printer")),
      variant_(variant)
{
    setWindowIcon(QIcon(QStringLiteral(":/art/register_icon.png")));
    buildControls(variant.controls);
    buildMenus(kFileMenu);
    const forms::MenuSpec bar[] = {
        {"mnucover", "Tallyver Cover Printer"},
        variant.switchMenu,
        {"mnuHelp", "&Help"},
    };
    buildMenus(bar);
    addTimer(QStringLiteral("Timer1"), 100, true);
    addTimer(QStringLiteral("Timer3"), 100, false);
}
