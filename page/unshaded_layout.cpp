// frmCheck2: the unshaded register page.

#include "page/offset_layout_table.h"
#include "page/page_design.h"
#include "page/page_variant.h"
#include "page/register_page_form.h"

namespace {

using namespace forms;
using namespace page_design;

// Twips in the form's client area. Boxes that overlap stack in table order, the first on top:
// the staple marks and the "Top" marker lie over the page picture, the finished booklet over
// the caption above it.
constexpr ControlSpec kControls[] = {
    // Page area. The picture has no border; the bottom and right cut lines run just outside it
    // and close its outline.
    textBox("Text3", {5445, 3870, 795, 315}, topMarker()),
    pictureBox("Picture7", {2790, 7815, 300, 80}, kStapleMark),
    pictureBox("Picture10", {3345, 7815, 300, 80}, kStapleMark),
    pictureBox("Picture6", {5430, 7815, 300, 80}, kStapleMark),
    pictureBox("Picture9", {6030, 7815, 300, 80}, kStapleMark),
    pictureBox("Picture8", {8100, 7815, 300, 80}, kStapleMark),
    pictureBox("Picture11", {8655, 7815, 300, 80}, kStapleMark),
    pictureBox("Picture1", {1950, 3750, 7755, 8115}, picture(":/art/unshaded_page.png")),
    line("Line1", 0, 3750, 12705, 3750),
    line("Line2", 0, 11875, 12645, 11875),
    line("Line3", 1950, 0, 1950, 14800),
    line("Line4", 9725, 0, 9725, 14800),
    line("Line5", 1455, 7830, 9750, 7830, {.lineStyle = LineStyle::DashDot}),
    label("Label24", {360, 7750, 1020, 225}, centred("Fold / Staple")),
    pictureBox("Label25", {555, 3375, 435, 285}, kCutLabel),
    pictureBox("Label26", {11030, 3390, 435, 285}, kCutLabel),
    pictureBox("Label27", {500, 11985, 435, 285}, kCutLabel),
    pictureBox("Label28", {11030, 11985, 435, 285}, kCutLabel),
    pictureBox("Picture2", {1605, 2460, 285, 450}, kCutLabelTurned),
    pictureBox("Picture3", {9825, 2550, 285, 450}, kCutLabelTurned),
    pictureBox("Picture4", {1620, 12750, 285, 450}, kCutLabelTurned),
    pictureBox("Picture5", {9810, 12780, 285, 450}, kCutLabelTurned),

    // Calibration column.
    slider("Slider1", {9840, 4425, 495, 6855}, {.min = 0, .max = 20, .value = 10}),
    shape("Shape5", {9825, 4410, 525, 6885}),
    label("Label240", {10995, 4515, 315, 225}, caption("Up")),
    label("Label1", {11070, 10980, 660, 270}, caption("Down")),
    textBox("Text1", {11460, 7800, 630, 375}, {.align = Align::Center}),

    // The scale, slider value 0 at the top.
    label("Label18", {10470, 4515, 315, 240}, caption("10")),
    label("Label17", {10515, 4845, 195, 240}, caption("9")),
    label("Label16", {10515, 5190, 195, 240}, caption("8")),
    label("Label15", {10515, 5520, 195, 240}, caption("7")),
    label("Label14", {10515, 5790, 195, 240}, caption("6")),
    label("Label3", {10515, 6120, 195, 240}, caption("5")),
    label("Label4", {10515, 6435, 135, 240}, caption("4")),
    label("Label5", {10515, 6750, 135, 240}, caption("3")),
    label("Label6", {10515, 7095, 210, 240}, caption("2")),
    label("Label7", {10515, 7410, 195, 210}, caption("1")),
    label("Label8", {10515, 7740, 195, 240}, caption("0")),
    label("Label9", {10470, 8070, 195, 240}, caption("-1")),
    label("Label10", {10470, 8385, 195, 240}, caption("-2")),
    label("Label11", {10470, 8730, 195, 240}, caption("-3")),
    label("Label12", {10470, 9045, 195, 240}, caption("-4")),
    label("Label13", {10470, 9360, 195, 240}, caption("-5")),
    label("Label23", {10470, 9675, 195, 240}, caption("-6")),
    label("Label22", {10470, 10035, 195, 240}, caption("-7")),
    label("Label21", {10470, 10350, 195, 240}, caption("-8")),
    label("Label20", {10470, 10680, 195, 240}, caption("-9")),
    label("Label19", {10440, 10980, 435, 240}, caption("-10")),

    // Inch hints.
    label("Label31", {10800, 4890, 1080, 255}, hint("3/8 inch   Higher")),
    label("Label30", {10800, 5820, 1140, 255}, hint("1/4 inch   Higher")),
    label("Label29", {10800, 6750, 1155, 255}, hint("1/8 inch   Higher")),
    label("Label32", {10800, 7800, 540, 255}, hint("Center")),
    label("Label33", {10800, 8775, 1080, 255}, hint("1/8 inch   Lower")),
    label("Label34", {10800, 9705, 1080, 255}, hint("1/4 inch   Lower")),
    label("Label35", {10800, 10710, 1080, 255}, hint("3/8 inch   Lower")),

    // Illustrations below the directions; the booklet covers the bottom edge of Text303.
    pictureBox("Picture13", {13230, 11370, 2460, 2340}, picture(":/art/assembly_unshaded.png")),
    pictureBox("Picture14", {16785, 11775, 2070, 1305}, picture(":/art/finished_booklet.png")),

    // Instruction area: Load fills the texts.
    textBox("Text2", {2085, 180, 7485, 690}, kTitleText),
    textBox("Text100", {2070, 945, 7500, 2115}, kIntroText),
    textBox("Text4", {2085, 12810, 7515, 1755}, kMultiLine),
    textBox("Text304", {15285, 15, 1410, 255}, kHeadingText),
    textBox("Text305", {11985, 315, 8070, 1275}, kMultiLine),
    textBox("Text300", {13080, 5700, 5850, 240}, kCentredMultiLine),
    textBox("Text301", {13140, 9780, 5775, 630}, kMultiLine),
    textBox("Text302", {13155, 10425, 5775, 945}, kMultiLine),
    textBox("Text303", {16770, 11385, 2025, 435}, kCentredMultiLine),

    // Example panels.
    shape("Shape3", {13125, 1665, 2820, 3720}),
    pictureBox("Picture16", {13545, 2400, 1980, 2070}, picture(":/art/test_print_front.png")),
    label("Label202", {13875, 1755, 1440, 210}, centred("Front of Page")),
    label("Label206", {13815, 4995, 1440, 210}, centred("Rightside Up")),
    line("Line10", 13290, 2415, 15765, 2415),
    line("Line11", 13305, 4425, 15780, 4425),
    line("Line13", 13560, 1935, 13560, 5040),
    line("Line12", 15495, 1950, 15495, 5055),

    shape("Shape4", {16095, 1680, 2820, 3720}),
    pictureBox("Picture17", {16515, 2415, 1980, 2070}, picture(":/art/test_print_back.png")),
    label("Label203", {16905, 1770, 1365, 210}, centred("Back  of Page")),
    label("Label207", {16845, 4995, 1440, 210}, centred("Upside Down")),
    line("Line17", 16260, 2430, 18735, 2430),
    line("Line16", 16275, 4440, 18750, 4440),
    line("Line14", 16530, 1950, 16530, 5055),
    line("Line15", 18465, 1965, 18465, 5070),

    shape("Shape1", {13125, 6030, 2820, 3720}),
    pictureBox("Picture15", {13545, 6885, 1965, 2055}, picture(":/art/print_example_unshaded_front.png")),
    label("Label200", {13785, 6105, 1440, 210}, centred("Front of Page")),
    label("Label204", {13815, 9405, 1440, 210}, centred("Rightside Up")),
    line("Line9", 13290, 6855, 15765, 6855),
    line("Line8", 13290, 8955, 15765, 8955),
    line("Line6", 13530, 6390, 13530, 9495),
    line("Line7", 15510, 6405, 15510, 9510),

    shape("Shape2", {16125, 6030, 2820, 3720}),
    pictureBox("Picture12", {16575, 6870, 1965, 2085}, picture(":/art/print_example_unshaded_back.png")),
    label("Label201", {16845, 6105, 1365, 210}, centred("Back  of Page")),
    label("Label205", {16845, 9405, 1440, 210}, centred("Upside Down")),
    line("Line18", 16335, 6855, 18810, 6855),
    line("Line19", 16305, 8955, 18780, 8955),
    line("Line21", 16560, 6390, 16560, 9495),
    line("Line20", 18540, 6405, 18540, 9510),

    // The print-request marker beyond the right edge, never seen.
    button("Command1", {23620, 1635, 1260, 930}, caption("Command1")),
};

// Settings of the unshaded page. Its "Shaded" menu item leads back to frmCheck. coverAlsoHides
// names no form here, while the shaded page's names this one. sizesFrame is false, and kControls
// has no Restxt or "Screen Resolution" label, so the page has no resolution box to bind. The
// slider and scale match the shaded page's: value v is labelled 10 - v. The start value 10 reads
// 0, and value 7 reads 3, beside "1/8 inch Higher", as the notes' three increments per eighth inch
// say.
constexpr PageVariant kUnshaded{
    .formName = RegisterPageForm::kUnshadedName,
    .controls = kControls,
    .switchMenu = {"mnushade", "Shaded"},
    .switchTo = RegisterPageForm::kShadedName,
    .coverAlsoHides = nullptr,
    .notes =
        "NOTE 1:  The Adjustment Slider Bar, is adjustable from +10 to -10.          3 increments = about "
        "1/8 inch.     NOTE 2:  When you run the pages back through to print the back side, with some "
        "printers you will need to load them bottom end first, and other printers you will have to load "
        "them Top end first.",
    .activationCaption = "Orvenholt Tallyver Printer",
    .sizesFrame = false,
    .offsets = unshadedOffsetTable,
    .arming = SliderArming::Click,
    .printDialog = PrintDialogStep::AfterView,
    .unloadEndsProgram = true,
};

} // namespace

// kUnshaded has static storage, so the reference stays valid for every form built from it. Its
// controls come from this file's own kControls, a table apart from the shaded file's table of the
// same name.
const PageVariant &unshadedPage()
{
    // Every call returns the same object; nothing is built per call.
    return kUnshaded;
}
