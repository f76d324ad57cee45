#pragma once

#include "page_grid.h"

#include <QImage>

// The instructions' pictures of a print and of the booklet, built from the page's miniature.
namespace art {

// What a print of each page looks like, front upright or back turned half a turn.
QImage printExampleShaded(bool back);
QImage printExampleUnshaded(bool back);

// The booklet opened at its fold: the upper half flat before the stack, the lower half bent away.
QImage assemblyIllustration(const PageGrid &grid, QSize size, QSize table);

// The closed booklet from the front: the grey cover over the staggered sheets.
QImage finishedBookletIllustration();

} // namespace art
