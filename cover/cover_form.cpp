#include "cover/cover_form.h"

#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"
#include "help/help_message.h"

#include <QIcon>

using namespace forms;

namespace {

constexpr Settings kCutTurned = {.picture = ":/art/cut_label_turned.png"};
constexpr Settings kCut = {.picture = ":/art/cut_label.png"};
constexpr Settings kStaple = {.back = kBlack, .border = Border::Sunken};
constexpr Settings kFreeText = {.font = {"MS Sans Serif", 24}, .align = Align::Center, .multiLine = true};
constexpr Settings kFreeTextInPage = {
    .font = {"MS Sans Serif", 24}, .align = Align::Center, .multiLine = true, .container = "Picture1"};

// From the top of the stacking order down: the staple marks, "Top" and Text5 cover the page
// area Picture1; the lines and the fold label are drawn on the form beneath every box.
const ControlSpec kControls[] = {
    pictureBox("Picture2", {1605, 2040, 285, 450}, kCutTurned),
    pictureBox("Picture3", {9825, 2130, 285, 450}, kCutTurned),
    pictureBox("Picture4", {1620, 12960, 285, 450}, kCutTurned),
    pictureBox("Picture5", {9825, 13020, 285, 450}, kCutTurned),
    pictureBox("Label28", {11040, 11625, 435, 285}, kCut),
    pictureBox("Label27", {495, 11625, 435, 285}, kCut),
    pictureBox("Label26", {11040, 3420, 435, 285}, kCut),
    pictureBox("Label25", {495, 3420, 435, 285}, kCut),
    textBox("Text5", {2370, 8610, 6825, 2895}, kFreeText),
    // Unlike the register pages' mark, this "Top" shows in every view.
    textBox("Text3", {5025, 3870, 1335, 315}, {.text = "Top", .fore = kLightGrey, .align = Align::Center}),
    // The print-request marker, beyond the right edge where it is never seen.
    button("Command1", {25355, 3360, 420, 345}),
    textBox("Text2", {2190, 180, 7275, 690},
            {.font = {"MS Sans Serif", 18}, .align = Align::Center, .multiLine = true}),
    textBox("Text1", {2220, 945, 7230, 1995}, {.font = {"MS Sans Serif", 12}, .multiLine = true}),
    pictureBox("Picture11", {8715, 7850, 300, 60}, kStaple),
    pictureBox("Picture10", {3405, 7850, 300, 60}, kStaple),
    pictureBox("Picture9", {6105, 7850, 300, 60}, kStaple),
    pictureBox("Picture8", {8155, 7850, 300, 60}, kStaple),
    pictureBox("Picture7", {2820, 7850, 300, 60}, kStaple),
    pictureBox("Picture6", {5490, 7850, 300, 60}, kStaple),
    pictureBox("Picture1", {1950, 3755, 7800, 8255}, {.border = Border::FlatSingle}),
    textBox("Text4", {525, 555, 6825, 2895}, kFreeTextInPage),
    line("Line1", 0, 3750, 12705, 3750),
    line("Line2", -15, 11985, 12630, 11985),
    line("Line3", 1950, 0, 1950, 14800),
    line("Line4", 9735, 0, 9735, 14800),
    line("Line5", 1455, 7850, 9750, 7850, {.lineStyle = LineStyle::DashDot}),
    label("Label2", {360, 7750, 1020, 225}, {.text = "Fold / Staple", .align = Align::Center}),
};

const MenuSpec kMenus[] = {
    // Like every page form's "&File", it also lists the frame's windows.
    {"mnuFile", "&File", nullptr, nullptr, true},
    {"mnuBack5", "Go Back", "mnuFile"},
    {"mnuPrint", "&Print", "mnuFile", "Ctrl+P"},
    {"mnuExit", "&Exit", "mnuFile", "Ctrl+E"},
    {"mnuHelp", "&Help"},
};

// The free text area inside the page comes first when the user tabs through the cover.
const char *const kTabOrder[] = {"Text4", "Text5", "Text3", "Command1", "Text2", "Text1"};

} // namespace

CoverForm::CoverForm(FormsApp &app, const char *backTo)
    : Form(app, QString::fromLatin1(kName), Placement::Child, {-45, 300, 15270, 14580},
           QStringLiteral("Tallyver Cover Printer")),
      backTo_(backTo), controls_(buildDesign())
{
    marker_.emplace(*this);
    onMenu(QStringLiteral("mnuPrint"), [this] { requestPrint(); });
    onMenu(QStringLiteral("mnuBack5"), [this] { goBack(); });
    onMenu(QStringLiteral("mnuHelp"), [this] { this->app().messageBox(QString::fromLatin1(kHelpMessage)); });
    // Exit ends the program as it does on the register pages; nobody expects it to do nothing.
    onMenu(QStringLiteral("mnuExit"), [this] { this->app().endProgram(); });
}

CoverForm::Controls CoverForm::buildDesign()
{
    setWindowIcon(QIcon(QStringLiteral(":/art/cover_icon.png")));
    buildControls(kControls);
    buildMenus(kMenus);
    auto widgetOf = [this](const char *name) { return bind<WidgetControl>(name).widget(); };
    // Qt keeps the focus chain as a ring, where Text4 (made last, inside its container) already
    // leads on to Text5; take it past Text5 first so that chaining puts it in front.
    QWidget::setTabOrder(widgetOf(kTabOrder[1]), widgetOf(kTabOrder[0]));
    for (std::size_t i = 1; i < std::size(kTabOrder); ++i)
        QWidget::setTabOrder(widgetOf(kTabOrder[i - 1]), widgetOf(kTabOrder[i]));
    return {.title = bind<TextBox>("Text2"), .instructions = bind<TextBox>("Text1")};
}

void CoverForm::onActivate()
{
    app().frame()->setCaption(QString::fromLatin1(kFrameCaption));
    // Every activation clears the marker, also the one after the dispatch has printed the cover.
    marker_->clear();
    // Only the texts: once a print was requested, the title and instructions stay hidden.
    controls_.title.setText(QString::fromLatin1(kTitle));
    controls_.instructions.setText(QString::fromLatin1(kInstructions));
}

void CoverForm::requestPrint()
{
    marker_->mark();
    app().showPrinterDialog();
    controls_.instructions.setVisible(false);
    controls_.title.setVisible(false);
}

void CoverForm::goBack()
{
    app().show(QString::fromLatin1(backTo_));
    hideForm();
}
