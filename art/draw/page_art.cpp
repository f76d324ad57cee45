#include "page_art.h"

#include "ink_text.h"
#include "pixels.h"

#include <QPoint>

namespace art {

namespace {

// A serif face with capitals 8 pixels tall, as a 9-point screen font has them.
constexpr int kHeadingPixels = 11;

struct Heading
{
    const char *text;
    int column; // 0-based
    int top;    // y of the tops of the letters on the shaded page
    bool lifts; // stands PageGrid::headingLift pixels higher
};

constexpr Heading kHeadings[] = {
    {"Trans", 0, 5, false},
    {"Type", 0, 20, false},
    {"Check", 0, 35, false},
    {"Date", 1, 23, true},
    {"Description of Transaction", 2, 23, true},
    {"Payment /", 3, 15, true},
    {"Debit", 3, 30, true},
    {"Deposit /", 4, 15, true},
    {"Credit", 4, 30, true},
    {"Balance", 6, 11, true},
};

// The plus and minus signs of the sixth column: 12-pixel strokes centred in it.
constexpr int kSignColumn = 5;
constexpr int kSignStroke = 12;
constexpr int kPlusY = 19;
constexpr int kMinusY = 35;

// Of the 4 x 4 or so page pixels behind one miniature pixel, this many inked make a mark.
constexpr int kMarkInk = 3;

void drawHeadings(QImage &image, const PageGrid &grid)
{
    const QFont font = bitmapFont(kSerifFace, kHeadingPixels);
    for (const Heading &heading : kHeadings) {
        const QImage ink = inkOf(heading.text, font);
        const int left = grid.columnLeft(heading.column) + 1;
        const int inside = grid.columnRight(heading.column) - left;
        const int top = heading.top - (heading.lifts ? grid.headingLift : 0);
        stampInk(image, ink, QPoint(left + (inside - ink.width()) / 2, top));
    }
    const int left = grid.columnLeft(kSignColumn) + 1;
    const int x1 = left + (grid.columnRight(kSignColumn) - left - kSignStroke) / 2;
    const int x2 = x1 + kSignStroke - 1;
    const int half = kSignStroke / 2;
    fillSpan(image, x1, kPlusY, x2, kPlusY, kBlack);
    fillSpan(image, x1 + half - 1, kPlusY - half + 1, x1 + half - 1, kPlusY + half, kBlack);
    fillSpan(image, x1, kMinusY, x2, kMinusY, kBlack);
}

int inkWithin(const QImage &image, const QRect &area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += (image.pixel(x, y) & 0xffffff) == 0;
    }
    return count;
}

} // namespace

QImage pageImage(const PageGrid &grid)
{
    QImage image = whitePicture(grid.picture);
    drawGrid(image, grid);
    drawHeadings(image, grid);
    return image;
}

QImage pageMiniature(const PageGrid &grid, QSize table)
{
    QImage headings = whitePicture(grid.picture);
    drawHeadings(headings, grid);

    const PageGrid small = reducedGrid(grid, table);
    QImage image = whitePicture(table);
    drawGrid(image, small);
    // Each pixel of the miniature's header band stands for a block of the page's header band.
    const auto from = [](int at, int full, int reduced) { return at * full / reduced; };
    for (int y = 1; y < small.header; ++y) {
        const int y1 = from(y, grid.header, small.header);
        const int y2 = from(y + 1, grid.header, small.header) - 1;
        for (int x = 1; x < small.right; ++x) {
            const int x1 = from(x, grid.right, small.right);
            const int x2 = from(x + 1, grid.right, small.right) - 1;
            if (image.pixel(x, y) == kWhite.rgb() &&
                inkWithin(headings, QRect(QPoint(x1, y1), QPoint(x2, y2))) >= kMarkInk)
                image.setPixel(x, y, kBlack.rgb());
        }
    }
    return image;
}

} // namespace art
