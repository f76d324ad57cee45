/*
 * Builds one register page from its PageVariant: its controls, menus and timers, its texts at
 * load, and the commands that switch pages, show the cover, show help and exit. The constructor
 * makes the design first, because PageCalibration and PrintViews bind controls, timers and menus
 * by name as they are made. On activation a page that sizes the frame writes the screen's pixel
 * size into Restxt, then reads the width back from that text to pick the frame size.
 */
#include "page/register_page_form.h"

#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"
#include "help/help_message.h"
#include "page/calibration_commands.h"
#include "page/frame_size_tier.h"
#include "page/offset_layout_table.h"
#include "page/page_calibration.h"
#include "page/print_views.h"

#include <QIcon>

#include <cmath>

namespace {

// The File menu both pages share; its two print entries are answered by PrintViews.
constexpr forms::MenuSpec kFileMenu[] = {
    {"mnuFile", "&File", nullptr, nullptr, true},
    {"mnuopen", "Open", "mnuFile"},
    {"mnusave", "Save As", "mnuFile"},
    {"mnutestPrint", "Test Print", "mnuFile"},
    {"mnuPrint", "&Print", "mnuFile", "Ctrl+P"},
    {"mnuExit", "&Exit", "mnuFile", "Ctrl+E"},
};

const char *const kIntroduction =
    " All Printers feed paper differently, so you need to setup an adjustment of the Tallyver to the center "
    "of the Page. We have to do this because we will print one side, and then load the pages back into the "
    "printer, face up, and print the other side. We do this by using the Test Print function on the Menu "
    "Bar. It will only print an outline box in Test Print so you wont waste printer ink during calibration.";
const char *const kTitle = " Tallyver Printer";
const char *const kExamplesAbove =
    "You need to Print about 20 Pages just like this Front Page example below. ";
const char *const kExamplesBelow =
    "Then you need to load them back into the printer face up. Print 20 pages again. After this is done, "
    "you will have 20 pages printed on both sides. You will be able to flip throught the pages like a "
    "Tallyver.";
const char *const kAssembly =
    "After you print both sides of the 20 copies, trim the access paper from all 4 sides, and fold them in "
    "half. Do the same for the cover Page. Put 3  staples through the center of the pages.";
const char *const kFinished = "Finished Product, a new Tallyver.";
const char *const kDirectionsHeading = "Directions:";
const char *const kDirections =
    "It's best to do the calibration first so we don't use a lot of ink trying to set the image to the "
    "center of the page. Go to Test Print on the Menu Bar and print one sheet. Then load it back into the "
    "printer face up, bottom end in first. Test Print that sheet again on the other side. Now hold the "
    "sheet up to the light and see if the image on the front page lines up with the one on the back of the "
    "page. If it doesn't, adjust the sliderbar up or down and Test Print another copy. Repeat this untill "
    "both sides line up. When you are satisfied with the calibration, you can start printing out your "
    "Tallyver using Print on the Menu Bar. ";
const char *const kNarrowScreen =
    "TallyverPrinter only works on Screen Resolutions equal to, or greater than, 1024x768)";

// The texts defined in this file are plain ASCII, so reading them as Latin-1 keeps every character
// unchanged.
QString str(const char *text)
{
    return QString::fromLatin1(text);
}

} // namespace

RegisterPageForm::RegisterPageForm(forms::FormsApp &app, const PageVariant &variant, const char *coverForm)
    : forms::Form(app, str(variant.formName), Placement::Child, {-45, 300, 20910, 14580},
                  QStringLiteral("Tallyver Printer")),
      variant_(variant), coverForm_(coverForm), controls_(buildDesign())
{
    // Parented to the page through QObject, so it lives as long as the page; it binds Timer1,
    // Timer3 and the slider, which buildDesign has already added.
    new PageCalibration(*this, variant.offsets(), variant.arming);
    new CalibrationCommands(*this);
    // BeforeView becomes dialogFirst, so the printer dialog opens before the controls are
    // switched.
    printViews_.emplace(*this, variant.printDialog == PrintDialogStep::BeforeView);

    onMenu(QStringLiteral("mnuExit"), [this] { this->app().endProgram(); });
    onMenu(QStringLiteral("mnuHelp"), [this] { this->app().messageBox(str(kHelpMessage)); });
    onMenu(str(variant.switchMenu.name), [this] { switchPage(); });
    onMenu(QStringLiteral("mnucover"), [this] { showCover(); });
}

RegisterPageForm::Controls RegisterPageForm::buildDesign()
{
    setWindowIcon(QIcon(QStringLiteral(":/art/register_icon.png")));
    buildControls(variant_.controls);
    buildMenus(kFileMenu);
    // The bar after File: the cover command, this page's command to the other page, then Help.
    const forms::MenuSpec bar[] = {
        {"mnucover", "Tallyver Cover Printer"},
        variant_.switchMenu,
        {"mnuHelp", "&Help"},
    };
    buildMenus(bar);
    addTimer(QStringLiteral("Timer1"), 100, true);
    addTimer(QStringLiteral("Timer3"), 100, false);
    // Restxt is bound only for a page that sizes the frame, and onActivate calls the two methods
    // that read it only under that same test.
    return {
        .introduction = bind<forms::TextBox>("Text100"),
        .title = bind<forms::TextBox>("Text2"),
        .slider = bind<forms::SliderControl>("Slider1"),
        .examplesAbove = bind<forms::TextBox>("Text300"),
        .examplesBelow = bind<forms::TextBox>("Text301"),
        .assembly = bind<forms::TextBox>("Text302"),
        .finished = bind<forms::TextBox>("Text303"),
        .directionsHeading = bind<forms::TextBox>("Text304"),
        .directions = bind<forms::TextBox>("Text305"),
        .notes = bind<forms::TextBox>("Text4"),
        .resolution = variant_.sizesFrame ? &bind<forms::TextBox>("Restxt") : nullptr,
    };
}

void RegisterPageForm::onLoad()
{
    controls_.introduction.setText(str(kIntroduction));
    controls_.title.setText(str(kTitle));
    // Slider value 10 is offset 0, the middle of the scale.
    controls_.slider.setValue(10);
    controls_.examplesAbove.setText(str(kExamplesAbove));
    controls_.examplesBelow.setText(str(kExamplesBelow));
    controls_.assembly.setText(str(kAssembly));
    controls_.finished.setText(str(kFinished));
    controls_.directionsHeading.setText(str(kDirectionsHeading));
    controls_.directions.setText(str(kDirections));
    controls_.notes.setText(str(variant_.notes));
}

void RegisterPageForm::onActivate()
{
    // The read-out must be written first, because sizeFrameToScreen reads its width back from that
    // text.
    if (variant_.sizesFrame)
        showScreenResolution();
    app().frame()->setCaption(str(variant_.activationCaption));
    // The title is set and shown again on each activation, because a print view hides it.
    controls_.title.setText(str(kTitle));
    controls_.title.setVisible(true);
    if (variant_.sizesFrame)
        sizeFrameToScreen();
}

void RegisterPageForm::showScreenResolution()
{
    // Whole pixels: both figures rounded, then divided with the remainder dropped.
    const forms::ScreenInfo &screen = *app().services().screen;
    // Each figure is rounded before the division, and the quotient drops any remainder: 19200
    // twips over 15 twips per pixel gives 1280, and 19210 over 15 also gives 1280.
    const long w = std::lround(screen.widthTwips()) / std::lround(screen.twipsPerPixelX());
    const long h = std::lround(screen.heightTwips()) / std::lround(screen.twipsPerPixelY());
    controls_.resolution->setText(QStringLiteral("%1 x %2").arg(w).arg(h));
}

void RegisterPageForm::sizeFrameToScreen()
{
    // The width is read back from the read-out, as shown; the height there is never tested.
    const double width = leadingNumber(controls_.resolution->text());
    // A width of 1366 sets 13100 by 18400 twips, height first. Below 1024 no tier matches, so the
    // frame keeps its size and the narrow-screen message follows.
    if (const std::optional<FrameSize> size = frameSizeTier(width)) {
        // A maximized or minimized frame keeps its size; the layer refuses it.
        app().frame()->setHeightTwips(size->heightTwips);
        app().frame()->setWidthTwips(size->widthTwips);
    }
    if (width < 1024)
        app().messageBox(str(kNarrowScreen));
}

void RegisterPageForm::switchPage()
{
    app().hide(formName());
    app().show(str(variant_.switchTo));
}

void RegisterPageForm::showCover()
{
    // The cover is shown before this page, and the variant's extra form if it names one, are
    // hidden.
    app().show(str(coverForm_));
    app().hide(formName());
    if (variant_.coverAlsoHides)
        app().hide(str(variant_.coverAlsoHides));
}

void RegisterPageForm::afterPrint()
{
    // printViews_ is emplaced in the constructor, so it holds a value whenever this runs.
    printViews_->restoreEditView();
}

void RegisterPageForm::onUnload()
{
    // Only a variant that sets unloadEndsProgram ends the program when this page unloads; with any
    // other variant the page just unloads.
    if (variant_.unloadEndsProgram)
        app().endProgram();
}
