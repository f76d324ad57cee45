#pragma once

#include "forms/fonts.h"
#include "forms/twips.h"

#include <cstdint>

// A form's controls come from a table of these, one row per control, the way a form file reads:
// name, kind, rectangle (or a line's end points) and the settings that differ from the defaults.
namespace forms {

enum class Kind { Line, Shape, Label, Picture, Text, Button, Slider, VScroll, ListView, Frame };
enum class Align { Left, Center, Right };
enum class Border { None, FlatSingle, Sunken };
enum class LineStyle { Solid, DashDot };

// Colours as 0xRRGGBB.
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kLightGrey = 0xE0E0E0;

struct Settings
{
    const char *text = "";         // caption of a label or button, text of a text box
    const char *picture = nullptr; // image resource shown by a picture box
    std::uint32_t back = kWhite;
    std::uint32_t fore = kBlack;
    FontSpec font = {};
    Align align = Align::Left;
    Border border = Border::None;
    bool multiLine = false;
    bool visible = true;
    bool locked = false;
    LineStyle lineStyle = LineStyle::Solid;
    const char *container = nullptr; // a picture box this control lies inside, in its coordinates
    int min = 0;                     // slider and scroll bar range and value
    int max = 0;
    int value = 0;
    bool autoSize = false; // a label as wide as its caption on one line
};

struct ControlSpec
{
    const char *name;
    Kind kind;
    TwipsRect rect; // a line's X1, Y1, X2, Y2 are left, top, width, height
    Settings settings = {};
};

constexpr ControlSpec line(const char *name, int x1, int y1, int x2, int y2, Settings s = {})
{
    return {name, Kind::Line, {x1, y1, x2, y2}, s};
}
constexpr ControlSpec shape(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::Shape, r, s};
}
constexpr ControlSpec label(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::Label, r, s};
}
constexpr ControlSpec pictureBox(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::Picture, r, s};
}
constexpr ControlSpec textBox(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::Text, r, s};
}
constexpr ControlSpec button(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::Button, r, s};
}
constexpr ControlSpec slider(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::Slider, r, s};
}
constexpr ControlSpec vscroll(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::VScroll, r, s};
}
constexpr ControlSpec listView(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::ListView, r, s};
}
constexpr ControlSpec groupFrame(const char *name, TwipsRect r, Settings s = {})
{
    return {name, Kind::Frame, r, s};
}

} // namespace forms
