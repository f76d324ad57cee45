#pragma once

#include "forms/control_table.h"

#include <array>
#include <cstddef>

// The pieces both register page designs are written with: their fonts, the settings that many
// rows share, and the "Top" marker's text.
namespace page_design {

using forms::Align;
using forms::Border;

inline constexpr forms::FontSpec kTitleFont{"MS Sans Serif", 18};
inline constexpr forms::FontSpec kIntroFont{"MS Sans Serif", 12};
inline constexpr forms::FontSpec kHeadingFont{"MS Sans Serif", 12, true};
inline constexpr forms::FontSpec kHintFont{"Small Fonts", 6.75};

inline constexpr forms::Settings kStapleMark{.back = forms::kBlack, .border = Border::Sunken};
inline constexpr forms::Settings kCutLabel{.picture = ":/art/cut_label.png"};
inline constexpr forms::Settings kCutLabelTurned{.picture = ":/art/cut_label_turned.png"};
inline constexpr forms::Settings kMultiLine{.multiLine = true};
inline constexpr forms::Settings kCentredMultiLine{.align = Align::Center, .multiLine = true};
inline constexpr forms::Settings kTitleText{.font = kTitleFont, .align = Align::Center, .multiLine = true};
inline constexpr forms::Settings kIntroText{.font = kIntroFont, .align = Align::Center, .multiLine = true};
inline constexpr forms::Settings kHeadingText{
    .font = kHeadingFont, .align = Align::Center, .multiLine = true};

constexpr forms::Settings caption(const char *text)
{
    return {.text = text};
}
constexpr forms::Settings centred(const char *text)
{
    return {.text = text, .align = Align::Center};
}
constexpr forms::Settings picture(const char *resource)
{
    return {.picture = resource};
}
// An inch hint beside the slider's scale.
constexpr forms::Settings hint(const char *text)
{
    return {.text = text, .font = kHintFont};
}

// Text3 holds "Top" and seven lines of blanks, each line ended by CR LF; the box is one line
// tall, so only the word shows.
inline constexpr std::size_t kTopMarkerBlankLines[] = {146, 146, 144, 146, 193, 146, 125};

constexpr std::size_t topMarkerLength()
{
    std::size_t n = 3 + 2;
    for (std::size_t blanks : kTopMarkerBlankLines)
        n += blanks + 2;
    return n;
}

constexpr auto topMarkerText()
{
    std::array<char, topMarkerLength() + 1> text{};
    std::size_t i = 0;
    for (char c : {'T', 'o', 'p', '\r', '\n'})
        text[i++] = c;
    for (std::size_t blanks : kTopMarkerBlankLines) {
        for (std::size_t b = 0; b < blanks; ++b)
            text[i++] = ' ';
        text[i++] = '\r';
        text[i++] = '\n';
    }
    return text;
}

inline constexpr auto kTopMarkerText = topMarkerText();

constexpr forms::Settings topMarker()
{
    return {.text = kTopMarkerText.data(), .align = Align::Center, .multiLine = true, .visible = false};
}

} // namespace page_design
