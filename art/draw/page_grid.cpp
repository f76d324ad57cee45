/*
 * Defines the two page grids, derives a quarter-size copy, and draws any grid with its shaded rows
 * first and every rule over them in black. reducedGrid keeps the row counts and the shading flag.
 * It rescales the column x positions to the table's width and the balance rule to the reduced
 * header, and it fixes the row pitch at 4.
 */
#include "page_grid.h"

#include "pixels.h"

#include <cmath>

namespace art {

namespace {

int scaled(int value, int to, int from)
{
    // Rounds value × to / from to the nearest integer. Column 273 of the shaded page, rescaled
    // from 517 to 129, gives lround(68.12) = 68.
    return int(std::lround(double(value) * to / from));
}

} // namespace

PageGrid shadedPageGrid()
{
    return {.picture = QSize(566, 615),
            .right = 517,
            .rightWidth = 2,
            .bottom = 542,
            .bottomWidth = 2,
            .header = 47,
            .columns = {46, 93, 273, 346, 419, 438},
            .splits = {320, 393, 492},
            .balanceRule = 21,
            .headingLift = 0,
            .shaded = true};
}

PageGrid unshadedPageGrid()
{
    return {.picture = QSize(522, 547),
            .right = 517,
            .bottom = 541,
            .header = 46,
            .columns = {47, 94, 274, 347, 420, 439},
            .splits = {321, 394, 493},
            .balanceRule = 20,
            .headingLift = 1,
            .shaded = false};
}

PageGrid reducedGrid(const PageGrid &grid, QSize table)
{
    PageGrid small = grid;
    small.picture = table;
    small.right = table.width() - 1;
    small.rightWidth = 1;
    small.bottom = table.height() - 1;
    small.bottomWidth = 1;
    // Integer division: a header of 47 and a header of 46 both become 11.
    small.header = grid.header / 4;
    small.pitch = 4;
    for (int &x : small.columns)
        x = scaled(x, small.right, grid.right);
    for (int &x : small.splits)
        x = scaled(x, small.right, grid.right);
    // For the shaded page, 21 × 11 / 47 = 4.91, which rounds to 5.
    small.balanceRule = scaled(grid.balanceRule, small.header, grid.header);
    small.headingLift = 0;
    return small;
}

bool PageGrid::isShadedRow(int row) const
{
    // fromFold is 1 for the two rows that meet at the fold and grows by one outwards. With 14 rows
    // above the fold, rows 14, 15, 12 and 17 are shaded, while 13 and 16 are not.
    const int fromFold = row <= rowsAboveFold ? rowsAboveFold - row + 1 : row - rowsAboveFold;
    return shaded && fromFold % 2 == 1;
}

void drawGrid(QImage &image, const PageGrid &grid)
{
    // Shading comes first so the rules drawn later stay black. Each band lies strictly between its
    // rule and the next, from x 1 to right − 1.
    for (int row = 1; row <= grid.rows; ++row) {
        if (grid.isShadedRow(row))
            fillSpan(image, 1, grid.rowRule(row) + 1, grid.right - 1, grid.rowRule(row + 1) - 1, kSilver);
    }
    const int right = grid.tableRight();
    const int bottom = grid.tableBottom();
    fillSpan(image, 0, 0, right, 0, kBlack);
    for (int row = 1; row <= grid.rows; ++row)
        fillSpan(image, 0, grid.rowRule(row), right, grid.rowRule(row), kBlack);
    // The bottom rule spans rows bottom to tableBottom, making it bottomWidth thick; the right
    // frame rule below is drawn the same way.
    fillSpan(image, 0, grid.bottom, right, bottom, kBlack);
    fillSpan(image, 0, 0, 0, bottom, kBlack);
    for (int x : grid.columns)
        fillSpan(image, x, 0, x, bottom, kBlack);
    for (int x : grid.splits)
        fillSpan(image, x, grid.header, x, bottom, kBlack);
    fillSpan(image, grid.right, 0, right, bottom, kBlack);
    // The balance rule spans only the last column, from its left rule to the right frame.
    fillSpan(image, grid.columns.back(), grid.balanceRule, grid.right, grid.balanceRule, kBlack);
}

} // namespace art
