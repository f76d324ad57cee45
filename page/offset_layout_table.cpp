/*
 * Converts a calibration offset between its slider value and its text, and holds each page's fixed
 * table of positions, one row per offset. The slider value, the index into offsetTexts() and the
 * row index in a table are one and the same number. So fromText, text() and OffsetLayoutTable::row
 * all rely on offsetTexts() listing the offsets in slider order, and the shaded and unshaded
 * tables below are written in that same order, with row 0 for offset 10.
 */
#include "page/offset_layout_table.h"

#include <algorithm>

std::optional<CalibrationOffset> CalibrationOffset::fromSliderValue(int sliderValue)
{
    // Anything outside 0..20 is refused, so every offset made here lies in -10..10.
    if (sliderValue < 0 || sliderValue >= kCount)
        return std::nullopt;
    // The slider runs opposite to the offset: 0 gives 10, 13 gives -3 and 20 gives -10.
    return CalibrationOffset{kMax - sliderValue};
}

std::optional<CalibrationOffset> CalibrationOffset::fromText(QStringView text)
{
    // The whole text is compared, so "+3", " 3" or "03" match no entry and give no offset.
    const auto &texts = offsetTexts();
    const auto found = std::find(texts.cbegin(), texts.cend(), text);
    // An unmatched text yields nothing, and a caller such as applyLoadedOffset then leaves the
    // page where it stands.
    if (found == texts.cend())
        return std::nullopt;
    // The position found is the slider value: "-3" sits at index 13, and fromSliderValue(13) gives
    // 10 - 13 = -3.
    return fromSliderValue(int(found - texts.cbegin()));
}

QString CalibrationOffset::text() const
{
    // The texts are indexed by slider value, so the offset must lie within -10..10. Offsets made
    // by fromSliderValue or fromText always do, and a default offset of 0 maps to index 10, which
    // is "0".
    return offsetTexts()[std::size_t(sliderValue())].toString();
}

const std::array<QStringView, CalibrationOffset::kCount> &offsetTexts()
{
    // Static constexpr views into string literals, so the returned reference and every view in it
    // stay valid for the whole run of the program.
    static constexpr std::array<QStringView, CalibrationOffset::kCount> texts = {
        u"10", u"9",  u"8",  u"7",  u"6",  u"5",  u"4",  u"3",  u"2",  u"1",   u"0",
        u"-1", u"-2", u"-3", u"-4", u"-5", u"-6", u"-7", u"-8", u"-9", u"-10",
    };
    return texts;
}

// One row per offset, 10 down to -10 (slider value 0 to 20), each marked with its offset.
// Columns: page top, outer marks, middle marks, top cut labels, bottom cut labels, fold label,
// fold line, bottom cut line, top marker.
const OffsetLayoutTable &shadedOffsetTable()
{
    // clang-format off
    static const OffsetLayoutTable table = {{{
        /*  10 */ {3255, 7305, 7305, 2880, 11490, 7230, 7330, 11410, 3370},
        /*   9 */ {3305, 7355, 7355, 2980, 11540, 7280, 7380, 11460, 3420},
        /*   8 */ {3355, 7405, 7405, 3030, 11590, 7330, 7440, 11520, 3470},
        /*   7 */ {3405, 7455, 7455, 3080, 11640, 7380, 7480, 11560, 3520},
        /*   6 */ {3455, 7505, 7505, 3130, 11690, 7430, 7530, 11610, 3570},
        /*   5 */ {3505, 7555, 7555, 3180, 11745, 7480, 7590, 11650, 3620},
        /*   4 */ {3555, 7605, 7605, 3230, 11790, 7530, 7630, 11710, 3670},
        /*   3 */ {3605, 7655, 7655, 3280, 11840, 7580, 7680, 11760, 3720},
        /*   2 */ {3655, 7705, 7705, 3320, 11890, 7630, 7740, 11820, 3770},
        /*   1 */ {3705, 7755, 7755, 3370, 11945, 7680, 7780, 11860, 3820},
        /*   0 */ {3750, 7805, 7805, 3420, 11995, 7730, 7830, 11910, 3870},
        /*  -1 */ {3885, 7925, 7925, 3550, 12100, 7840, 7970, 12050, 3920},
        /*  -2 */ {3935, 7975, 7975, 3600, 12160, 7890, 8010, 12090, 3970},
        /*  -3 */ {4005, 8035, 8035, 3650, 12250, 7940, 8090, 12160, 4020},
        /*  -4 */ {4055, 8100, 8100, 3700, 12310, 7990, 8130, 12210, 4070},
        /*  -5 */ {4105, 8155, 8165, 3750, 12350, 8040, 8190, 12240, 4120},
        /*  -6 */ {4155, 8205, 8205, 3800, 12400, 8090, 8240, 12320, 4170},
        /*  -7 */ {4205, 8255, 8255, 3850, 12460, 8140, 8280, 12360, 4220},
        /*  -8 */ {4255, 8305, 8305, 3900, 12510, 8190, 8340, 12420, 4270},
        /*  -9 */ {4305, 8355, 8355, 3950, 12580, 8240, 8390, 12470, 4320},
        /* -10 */ {4355, 8405, 8405, 4000, 12650, 8290, 8430, 12520, 4370},
    }}};
    // clang-format on
    return table;
}

// The unshaded page's artwork is a touch shorter, so its fold label, bottom cut line and "Top"
// marker stand apart from the shaded page's in places.
const OffsetLayoutTable &unshadedOffsetTable()
{
    // clang-format off
    static const OffsetLayoutTable table = {{{
        /*  10 */ {3255, 7305, 7305, 2880, 11490, 7250, 7330, 11410, 3265},
        /*   9 */ {3305, 7355, 7355, 2980, 11540, 7300, 7380, 11460, 3315},
        /*   8 */ {3355, 7405, 7405, 3030, 11590, 7350, 7440, 11520, 3375},
        /*   7 */ {3405, 7455, 7455, 3080, 11640, 7400, 7480, 11560, 3415},
        /*   6 */ {3455, 7505, 7505, 3130, 11690, 7450, 7530, 11610, 3465},
        /*   5 */ {3505, 7555, 7555, 3180, 11745, 7500, 7590, 11670, 3525},
        /*   4 */ {3555, 7605, 7605, 3230, 11790, 7550, 7630, 11710, 3565},
        /*   3 */ {3605, 7655, 7655, 3280, 11840, 7600, 7680, 11760, 3615},
        /*   2 */ {3655, 7705, 7705, 3320, 11890, 7650, 7740, 11820, 3675},
        /*   1 */ {3705, 7755, 7755, 3370, 11945, 7700, 7780, 11860, 3715},
        /*   0 */ {3750, 7805, 7805, 3420, 11995, 7750, 7830, 11875, 3765},
        /*  -1 */ {3885, 7925, 7925, 3550, 12100, 7870, 7970, 12050, 3900},
        /*  -2 */ {3935, 7975, 7975, 3600, 12160, 7920, 8010, 12090, 3950},
        /*  -3 */ {4005, 8035, 8035, 3650, 12250, 7970, 8090, 12160, 4020},
        /*  -4 */ {4055, 8100, 8100, 3700, 12310, 8020, 8130, 12210, 4070},
        /*  -5 */ {4105, 8155, 8165, 3750, 12350, 8070, 8190, 12270, 4120},
        /*  -6 */ {4155, 8205, 8205, 3800, 12400, 8120, 8240, 12320, 4170},
        /*  -7 */ {4205, 8255, 8255, 3850, 12460, 8170, 8280, 12360, 4220},
        /*  -8 */ {4255, 8305, 8305, 3900, 12510, 8220, 8340, 12420, 4270},
        /*  -9 */ {4305, 8355, 8355, 3950, 12580, 8270, 8390, 12470, 4320},
        /* -10 */ {4355, 8405, 8405, 4000, 12650, 8320, 8430, 12510, 4370},
    }}};
    // clang-format on
    return table;
}
