#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// The calibration offset of a register page: a signed whole number from -10 to 10, shown in
// Text1 as plain decimal text ("10" .. "-10", no plus sign, no blanks). Slider1 runs from 0 at
// its top (offset 10, page higher) to 20 at its bottom (offset -10, page lower).
struct CalibrationOffset
{
    static constexpr int kMin = -10;
    static constexpr int kMax = 10;
    static constexpr int kCount = kMax - kMin + 1;

    int value = 0;

    // The offset a slider value stands for, or nothing for a value off the scale.
    static std::optional<CalibrationOffset> fromSliderValue(int sliderValue);
    // The offset whose text this is exactly (no blank, plus sign or leading zero), or nothing.
    static std::optional<CalibrationOffset> fromText(QStringView text);
    int sliderValue() const { return kMax - value; }
    // The offset text; every text it gives is one of offsetTexts().
    QString text() const;

    friend bool operator==(CalibrationOffset, CalibrationOffset) = default;
};

// The 21 offset texts, in slider order: "10" at slider value 0 down to "-10" at 20.
const std::array<QStringView, CalibrationOffset::kCount> &offsetTexts();

// One row of a page's offset table: where each moving part of the page stands, in twips in the
// page form's coordinates, for one offset.
struct OffsetLayoutRow
{
    int pageTop;         // Picture1 Top; Line1 Y1 and Y2
    int outerMarks;      // Picture7, Picture10, Picture8, Picture11 Top
    int middleMarks;     // Picture6, Picture9 Top
    int topCutLabels;    // Label25, Label26 Top
    int bottomCutLabels; // Label27, Label28 Top
    int foldLabel;       // Label24 Top
    int foldLine;        // Line5 Y1 and Y2
    int bottomCutLine;   // Line2 Y1 and Y2
    int topMarker;       // Text3 Top (set by the slider apply only)
};

// A page's table: set values per row, measured on the printed sheet, not a rule; most steps are
// 50 twips but several are not.
struct OffsetLayoutTable
{
    // Indexed by slider value: rows[0] is offset 10, rows[20] offset -10.
    std::array<OffsetLayoutRow, CalibrationOffset::kCount> rows;

    const OffsetLayoutRow &row(CalibrationOffset offset) const
    {
        return rows[std::size_t(offset.sliderValue())];
    }
};

const OffsetLayoutTable &shadedOffsetTable();
const OffsetLayoutTable &unshadedOffsetTable();
