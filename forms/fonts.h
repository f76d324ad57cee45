#pragma once

#include <QFont>
#include <QString>

namespace forms {

// A font as the layout names it: the face ("MS Sans Serif", "Small Fonts"), its size in points
// and weight. fontFor() maps it to a face this machine has, sized in logical pixels so that text
// keeps its size against the twips geometry on screen and on paper.
struct FontSpec
{
    const char *face = "MS Sans Serif";
    double points = 8.0;
    bool bold = false;
};

QFont fontFor(const FontSpec &spec);

} // namespace forms
