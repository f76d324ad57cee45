#pragma once

#include <QImage>
#include <QSize>

#include <array>

// The ruled table of a register page: where its rules stand and which rows are shaded.
namespace art {

struct PageGrid
{
    QSize picture;                // the whole picture; white beyond the table
    int right = 0;                // x of the right frame rule
    int rightWidth = 1;           // its width in pixels, growing rightwards
    int bottom = 0;               // y of the bottom frame rule
    int bottomWidth = 1;          // its width in pixels, growing downwards
    int header = 0;               // y of the rule that closes the header band
    int pitch = 16;               // distance between entry rules
    int rows = 31;                // entry rows; the last runs to the bottom rule
    int rowsAboveFold = 14;       // the fold rule closes this many rows
    std::array<int, 6> columns{}; // x of the rules that open columns 2 to 7
    std::array<int, 3> splits{};  // x of the rules that split columns 4, 5 and 7 below the header
    int balanceRule = 0;          // y of the rule across the Balance cell
    int headingLift = 0;          // pixels the headings (but column 1's and the signs) stand higher
    bool shaded = false;

    // The table's full extent, frame rules included.
    int tableRight() const { return right + rightWidth - 1; }
    int tableBottom() const { return bottom + bottomWidth - 1; }
    // y of the rule above entry row `row` (1-based); row rows + 1 is the bottom rule.
    int rowRule(int row) const { return row > rows ? bottom : header + pitch * (row - 1); }
    // Left and right rules of column `column` (0-based).
    int columnLeft(int column) const { return column == 0 ? 0 : columns[column - 1]; }
    int columnRight(int column) const { return column == 6 ? right : columns[column]; }
    // Whether entry row `row` (1-based) is filled: the two rows that meet at the fold rule and every
    // second row outwards from them.
    bool isShadedRow(int row) const;
};

// The shaded page: two-pixel right and bottom frame rules and alternate rows shaded from the fold out.
PageGrid shadedPageGrid();
// The plain page: one-pixel frame rules, the header one pixel shorter and the columns one pixel right.
PageGrid unshadedPageGrid();

// The same table reduced to `table` pixels (a quarter of its size): rows at a pitch of 4, one-pixel
// frame rules, columns at proportional places.
PageGrid reducedGrid(const PageGrid &grid, QSize table);

// Draws the rules and shading of `grid` onto `image`, which is white.
void drawGrid(QImage &image, const PageGrid &grid);

} // namespace art
