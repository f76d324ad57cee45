#pragma once

#include "page_grid.h"

#include <QImage>
#include <QSize>

// The register page artwork and its quarter-size miniature.
namespace art {

// The page: the grid with its headings and the plus and minus signs.
QImage pageImage(const PageGrid &grid);

// The page's table reduced to `table` pixels: rules and shading kept, headings reduced to marks.
QImage pageMiniature(const PageGrid &grid, QSize table);

} // namespace art
