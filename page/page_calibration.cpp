#include "page/page_calibration.h"

#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"
#include "page/offset_layout_table.h"

namespace {

enum class Setting { Top, Y1, Y2 };

struct Placement
{
    const char *control;
    Setting setting;
    int OffsetLayoutRow::*column;
};

// The positions a row sets, in the order it sets them: the page, the marks, the labels, the lines.
constexpr Placement kPlacements[] = {
    {"Picture1", Setting::Top, &OffsetLayoutRow::pageTop},
    {"Picture7", Setting::Top, &OffsetLayoutRow::outerMarks},
    {"Picture10", Setting::Top, &OffsetLayoutRow::outerMarks},
    {"Picture6", Setting::Top, &OffsetLayoutRow::middleMarks},
    {"Picture9", Setting::Top, &OffsetLayoutRow::middleMarks},
    {"Picture8", Setting::Top, &OffsetLayoutRow::outerMarks},
    {"Picture11", Setting::Top, &OffsetLayoutRow::outerMarks},
    {"Label25", Setting::Top, &OffsetLayoutRow::topCutLabels},
    {"Label26", Setting::Top, &OffsetLayoutRow::topCutLabels},
    {"Label27", Setting::Top, &OffsetLayoutRow::bottomCutLabels},
    {"Label28", Setting::Top, &OffsetLayoutRow::bottomCutLabels},
    {"Label24", Setting::Top, &OffsetLayoutRow::foldLabel},
    {"Line5", Setting::Y1, &OffsetLayoutRow::foldLine},
    {"Line5", Setting::Y2, &OffsetLayoutRow::foldLine},
    {"Line1", Setting::Y1, &OffsetLayoutRow::pageTop},
    {"Line1", Setting::Y2, &OffsetLayoutRow::pageTop},
    {"Line2", Setting::Y1, &OffsetLayoutRow::bottomCutLine},
    {"Line2", Setting::Y2, &OffsetLayoutRow::bottomCutLine},
};
static_assert(std::size(kPlacements) == PageCalibration::kPositionsPerRow);

} // namespace

PageCalibration::PageCalibration(forms::Form &page, const OffsetLayoutTable &table, SliderArming arming)
    : QObject(&page), table_(table), slider_(page.bind<forms::SliderControl>("Slider1")),
      offsetBox_(page.bind<forms::TextBox>("Text1")), topMarker_(page.bind<forms::Control>("Text3")),
      sliderTimer_(page.bindTimer("Timer1")), loadedTimer_(page.bindTimer("Timer3"))
{
    for (std::size_t i = 0; i < std::size(kPlacements); ++i) {
        const char *name = kPlacements[i].control;
        placed_[i] = kPlacements[i].setting == Setting::Top ? &page.bind<forms::Control>(name)
                                                            : &page.bind<forms::LineControl>(name);
    }

    sliderTimer_.onTick([this] { onSliderTick(); });
    loadedTimer_.onTick([this] { applyLoadedOffset(); });

    connect(&page, &forms::Form::surfaceMouseMoved, this, &PageCalibration::arm);
    if (arming == SliderArming::MouseMove)
        connect(&slider_, &forms::SliderControl::mouseMoved, this, &PageCalibration::arm);
    else
        connect(&slider_, &forms::SliderControl::clicked, this, &PageCalibration::arm);
}

void PageCalibration::arm()
{
    sliderTimer_.setEnabled(true);
}

void PageCalibration::onSliderTick()
{
    // Open arms Timer3 and then puts the file's text into Text1. A slider tick that came first
    // would write the slider's old offset over that text before Timer3 reads it, so the loaded
    // offset goes first; the slider, set to match it, then applies the same row.
    if (loadedTimer_.isEnabled())
        applyLoadedOffset();
    applySliderOffset();
}

void PageCalibration::applySliderOffset()
{
    if (const std::optional<CalibrationOffset> offset = CalibrationOffset::fromSliderValue(slider_.value())) {
        const OffsetLayoutRow &row = table_.row(*offset);
        placeRow(row);
        offsetBox_.setText(offset->text());
        topMarker_.setTop(row.topMarker);
    }
    sliderTimer_.setEnabled(false);
}

void PageCalibration::applyLoadedOffset()
{
    // Only the exact texts match: no blank, plus sign or leading zero is read past.
    if (const std::optional<CalibrationOffset> offset = CalibrationOffset::fromText(offsetBox_.text())) {
        placeRow(table_.row(*offset));
        slider_.setValue(offset->sliderValue());
    }
    loadedTimer_.setEnabled(false);
}

void PageCalibration::placeRow(const OffsetLayoutRow &row)
{
    for (std::size_t i = 0; i < std::size(kPlacements); ++i) {
        const int twips = row.*kPlacements[i].column;
        switch (kPlacements[i].setting) {
        case Setting::Top:
            placed_[i]->setTop(twips);
            break;
        case Setting::Y1:
            static_cast<forms::LineControl *>(placed_[i])->setY1(twips);
            break;
        case Setting::Y2:
            static_cast<forms::LineControl *>(placed_[i])->setY2(twips);
            break;
        }
    }
}
