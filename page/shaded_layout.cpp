// frmCheck: the shaded register page, the program's start-up form.

#include "page/offset_layout_table.h"
#include "page/page_design.h"
#include "page/page_variant.h"
#include "page/register_page_form.h"

namespace {

using namespace forms;
using namespace page_design;

// Twips in the form's client area. Boxes that overlap stack in table order, the first on top:
// the staple marks and the "Top" marker lie over the page picture.
constexpr ControlSpec kControls[] = {
    // Page area: the page picture inside its cut lines, the fold line with its label and staple
    // marks, and the "Cut" labels outside the page.
    textBox("Text3", {5205, 3855, 1155, 240}, topMarker()),
    pictureBox("Picture7", {2820, 7805, 300, 60}, kStapleMark),
    pictureBox("Picture10", {3405, 7805, 300, 60}, kStapleMark),
    pictureBox("Picture6", {5490, 7805, 300, 60}, kStapleMark),
    pictureBox("Picture9", {6105, 7805, 300, 60}, kStapleMark),
    pictureBox("Picture8", {8155, 7805, 300, 60}, kStapleMark),
    pictureBox("Picture11", {8715, 7805, 300, 60}, kStapleMark),
    pictureBox("Picture1", {1950, 3750, 7800, 8175},
               {.picture = ":/art/shaded_page.png", .back = kBlack, .border = Border::FlatSingle}),
    line("Line1", 0, 3750, 12705, 3750),
    line("Line2", 0, 11910, 12645, 11910),
    line("Line3", 1950, 0, 1950, 14800),
    line("Line4", 9735, 0, 9735, 14800),
    line("Line5", 1455, 7830, 9750, 7830, {.lineStyle = LineStyle::DashDot}),
    label("Label24", {360, 7750, 1020, 225}, centred("Fold / Staple")),
    pictureBox("Label25", {480, 3420, 435, 285}, kCutLabel),
    pictureBox("Label26", {11025, 3420, 435, 285}, kCutLabel),
    pictureBox("Label27", {500, 12045, 435, 285}, kCutLabel),
    pictureBox("Label28", {11035, 12045, 435, 285}, kCutLabel),
    pictureBox("Picture2", {1605, 2460, 285, 450}, kCutLabelTurned),
    pictureBox("Picture3", {9825, 2460, 285, 450}, kCutLabelTurned),
    pictureBox("Picture4", {1605, 12750, 285, 450}, kCutLabelTurned),
    pictureBox("Picture5", {9795, 12750, 285, 450}, kCutLabelTurned),

    // Calibration column: the slider in its frame, "Up" and "Down", the offset box.
    slider("Slider1", {9855, 4440, 510, 6870}, {.min = 0, .max = 20, .value = 10}),
    shape("Shape5", {9840, 4425, 540, 6900}),
    label("Label240", {10995, 4530, 315, 225}, caption("Up")),
    label("Label1", {11025, 10980, 660, 270}, caption("Down")),
    textBox("Text1", {11445, 7740, 630, 345}, {.align = Align::Center}),

    // The scale: one label per slider value, 0 at the top, captioned with its offset.
    label("Label18", {10470, 4530, 315, 240}, caption("10")),
    label("Label17", {10515, 4860, 195, 240}, caption("9")),
    label("Label16", {10515, 5205, 195, 240}, caption("8")),
    label("Label15", {10515, 5535, 195, 240}, caption("7")),
    label("Label14", {10515, 5805, 195, 240}, caption("6")),
    label("Label3", {10515, 6135, 195, 240}, caption("5")),
    label("Label4", {10515, 6450, 135, 240}, caption("4")),
    label("Label5", {10515, 6765, 135, 240}, caption("3")),
    label("Label6", {10515, 7110, 210, 240}, caption("2")),
    label("Label7", {10515, 7425, 195, 210}, caption("1")),
    label("Label8", {10515, 7755, 195, 240}, caption("0")),
    label("Label9", {10470, 8085, 195, 240}, caption("-1")),
    label("Label10", {10470, 8400, 195, 240}, caption("-2")),
    label("Label11", {10470, 8745, 195, 240}, caption("-3")),
    label("Label12", {10470, 9060, 195, 240}, caption("-4")),
    label("Label13", {10470, 9375, 195, 240}, caption("-5")),
    label("Label23", {10470, 9690, 195, 240}, caption("-6")),
    label("Label22", {10470, 10050, 195, 240}, caption("-7")),
    label("Label21", {10470, 10365, 195, 240}, caption("-8")),
    label("Label20", {10470, 10695, 195, 240}, caption("-9")),
    label("Label19", {10440, 10980, 435, 240}, caption("-10")),

    // Inch hints beside every third scale mark.
    label("Label31", {10815, 4875, 1080, 255}, hint("3/8 inch   Higher")),
    label("Label30", {10815, 5835, 1140, 255}, hint("1/4 inch   Higher")),
    label("Label29", {10815, 6765, 1155, 255}, hint("1/8 inch   Higher")),
    label("Label32", {10815, 7740, 540, 255}, hint("Center")),
    label("Label33", {10815, 8745, 1080, 255}, hint("1/8 inch   Lower")),
    label("Label34", {10815, 9690, 1080, 255}, hint("1/4 inch   Lower")),
    label("Label35", {10815, 10680, 1080, 255}, hint("3/8 inch   Lower")),

    // Illustrations below the directions.
    pictureBox("Picture13", {13230, 11505, 2505, 2340}, picture(":/art/assembly_shaded.png")),
    pictureBox("Picture14", {16770, 11970, 2070, 1305}, picture(":/art/finished_booklet.png")),

    // Instruction area: Load fills the texts.
    textBox("Text2", {2115, 195, 7455, 525}, kTitleText),
    textBox("Text100", {2070, 945, 7515, 2235}, kIntroText),
    textBox("Text4", {2115, 12705, 7515, 1755}, kMultiLine),
    textBox("Text304", {15285, 0, 1410, 255}, kHeadingText),
    textBox("Text305", {11985, 300, 8070, 1275}, kMultiLine),
    textBox("Text300", {13095, 5685, 5850, 270}, kCentredMultiLine),
    textBox("Text301", {13140, 9870, 5775, 630}, kMultiLine),
    textBox("Text302", {13155, 10515, 5775, 945}, kMultiLine),
    textBox("Text303", {16755, 11535, 2025, 420}, kCentredMultiLine),

    // Example panels: a test print above (front, back), a print below (front, back).
    shape("Shape3", {13125, 1650, 2820, 3720}),
    pictureBox("Picture16", {13545, 2385, 1980, 2070}, picture(":/art/test_print_front.png")),
    label("Label202", {13830, 1725, 1440, 210}, centred("Front of Page")),
    label("Label206", {13815, 4950, 1440, 210}, centred("Rightside Up")),
    line("Line10", 13290, 2400, 15765, 2400),
    line("Line11", 13305, 4410, 15780, 4410),
    line("Line13", 13560, 1920, 13560, 5025),
    line("Line12", 15495, 1935, 15495, 5040),

    shape("Shape4", {16095, 1665, 2820, 3720}),
    pictureBox("Picture17", {16515, 2400, 1980, 2070}, picture(":/art/test_print_back.png")),
    label("Label203", {16800, 1710, 1365, 210}, centred("Back  of Page")),
    label("Label207", {16845, 4950, 1440, 210}, centred("Upside Down")),
    line("Line17", 16260, 2415, 18735, 2415),
    line("Line16", 16275, 4425, 18750, 4425),
    line("Line14", 16530, 1935, 16530, 5040),
    line("Line15", 18465, 1950, 18465, 5055),

    shape("Shape1", {13125, 6015, 2820, 3720}),
    pictureBox("Picture15", {13545, 6885, 1965, 2055}, picture(":/art/print_example_shaded_front.png")),
    label("Label200", {13800, 6090, 1440, 210}, centred("Front of Page")),
    label("Label204", {13815, 9360, 1440, 210}, centred("Rightside Up")),
    line("Line9", 13290, 6840, 15765, 6840),
    line("Line8", 13290, 8940, 15765, 8940),
    line("Line6", 13530, 6390, 13530, 9495),
    line("Line7", 15510, 6390, 15510, 9495),

    shape("Shape2", {16125, 6015, 2820, 3720}),
    pictureBox("Picture12", {16575, 6855, 1965, 2085}, picture(":/art/print_example_shaded_back.png")),
    label("Label201", {16890, 6090, 1365, 210}, centred("Back  of Page")),
    label("Label205", {16845, 9360, 1440, 210}, centred("Upside Down")),
    line("Line18", 16335, 6840, 18810, 6840),
    line("Line19", 16305, 8940, 18780, 8940),
    line("Line21", 16560, 6375, 16560, 9480),
    line("Line20", 18540, 6390, 18540, 9495),

    // The screen read-out, and the print-request marker beyond the right edge, never seen.
    label("Label2", {210, 465, 1425, 360},
          {.text = "Screen Resolution", .fore = kLightGrey, .align = Align::Center}),
    textBox("Restxt", {165, 900, 1455, 285}, {.fore = kLightGrey, .align = Align::Center}),
    button("Command1", {23620, 1635, 1260, 930}, caption("Command1")),
};

// Settings of the shaded page. Its "No Shading" menu item leads to frmCheck2, whose own switchTo
// leads back here. sizesFrame is true, and kControls carries Restxt with its "Screen Resolution"
// label: the page binds Restxt as its resolution read-out only on a page that sizes the frame. The
// notes go to Text4 and rest on the scale in kControls, where slider value v is labelled 10 - v.
// The start value 10 reads 0 ("Center"), and value 13 reads -3, beside the "1/8 inch Lower" hint:
// three increments to the eighth inch.
constexpr PageVariant kShaded{
    .formName = RegisterPageForm::kShadedName,
    .controls = kControls,
    .switchMenu = {"mnunoshade", "No Shading"},
    .switchTo = RegisterPageForm::kUnshadedName,
    .coverAlsoHides = RegisterPageForm::kUnshadedName,
    .notes =
        "NOTE 1:  The Adjustment Slider Bar, is adjustable from +10 to -10.          3 increments = about "
        "1/8 inch.     NOTE 2:  When you run the pages back through to print the back side, with some "
        "printers, you will need to load them bottom end first, and other printers you will have to load "
        "them Top end first.",
    .activationCaption = "Tallyver Printer",
    .sizesFrame = true,
    .offsets = shadedOffsetTable,
    .arming = SliderArming::MouseMove,
    .printDialog = PrintDialogStep::BeforeView,
    .unloadEndsProgram = false,
};

} // namespace

// Hands out the one kShaded. RegisterPageForm keeps only a reference to its PageVariant, so the
// variant has to outlive the form. kShaded and the kControls table it refers to have static
// storage and live for the whole program. Both sit in an unnamed namespace, so the unshaded file
// can use the same names without a clash at link time, and other files reach them only through
// this function.
const PageVariant &shadedPage()
{
    // A reference, not a copy: every call yields the same kShaded, at the same address.
    return kShaded;
}
