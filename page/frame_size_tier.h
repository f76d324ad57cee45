#pragma once

#include <QStringView>

#include <optional>

// The frame's size for a screen width, in twips: the shaded page sizes the frame from the width
// alone, so the pages fit the screen. Screens narrower than 1024 pixels get no size.
struct FrameSize
{
    int widthTwips;
    int heightTwips;

    friend bool operator==(FrameSize, FrameSize) = default;
};

std::optional<FrameSize> frameSizeTier(double widthPixels);

// The number a text starts with: blanks are skipped and the number ends at the first character
// that cannot belong to it; 0 when the text starts with none. The screen read-out "1280 x 1024"
// gives 1280.
double leadingNumber(QStringView text);
