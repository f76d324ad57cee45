#pragma once

#include <QObject>

#include <array>

namespace forms {
class Control;
class Form;
class FormTimer;
class LineControl;
class SliderControl;
class TextBox;
} // namespace forms

// Which event of Slider1 arms the page's layout timer: the shaded page follows the pointer over
// the slider, the unshaded page a click on it.
enum class SliderArming { MouseMove, Click };

struct OffsetLayoutRow;
struct OffsetLayoutTable;

// The calibration offset of one register page: its slider moves the page's artwork and marks to
// the row of the page's own offset table on a tick of Timer1, and an offset text opened from a
// file does the same on a tick of Timer3. The events that arm Timer1 only enable it, so a burst
// of pointer moves costs one apply.
class PageCalibration : public QObject
{
    Q_OBJECT
public:
    // The positions a row of the table sets.
    static constexpr std::size_t kPositionsPerRow = 18;

    // The page must already hold its controls and its timers Timer1 and Timer3.
    PageCalibration(forms::Form &page, const OffsetLayoutTable &table, SliderArming arming);

    // Places the page at the row of the slider's value, shows its offset text in Text1 and
    // moves the "Top" marker; a value off the scale moves nothing. Timer1 ends disabled.
    void applySliderOffset();
    // Places the page at the row of the offset text in Text1 (exact text only) and sets the
    // slider to match; Text1 and the "Top" marker stay. Timer3 ends disabled.
    void applyLoadedOffset();

private:
    void arm();
    void onSliderTick();
    void placeRow(const OffsetLayoutRow &row);

    const OffsetLayoutTable &table_;
    forms::SliderControl &slider_;                          // Slider1
    forms::TextBox &offsetBox_;                             // Text1
    forms::Control &topMarker_;                             // Text3
    forms::FormTimer &sliderTimer_;                         // Timer1
    forms::FormTimer &loadedTimer_;                         // Timer3
    std::array<forms::Control *, kPositionsPerRow> placed_; // one per position a row sets, in setting order
};
