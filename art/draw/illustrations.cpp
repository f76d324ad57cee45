/*
 * Builds the instruction pictures from page miniatures. The print examples copy the miniature or
 * turn it half a turn. The assembly picture stacks copies of the miniature's upper half and
 * redraws its lower half row by row with a growing slant. The finished booklet places cropped
 * plain sheets, staggered, under a grey cover. place paints one image onto another, so later
 * placements cover earlier ones.
 */
#include "illustrations.h"

#include "page_art.h"
#include "pixels.h"

#include <QPainter>

#include <cmath>

namespace art {

namespace {

constexpr QSize kShadedTable(130, 135);
constexpr QSize kUnshadedTable(129, 135);
constexpr QSize kUnshadedPicture(178, 195);
constexpr QPoint kUnshadedFrontAt(0, 1);
constexpr QPoint kUnshadedBackAt(2, 1);

// The opened booklet: sheets behind the page, each this far up and left of the one before it.
constexpr int kSheetsBehind = 3;
constexpr int kSheetStep = 3;
// The bent lower half: rows foreshortened to this pitch, its bottom this far right of its top.
constexpr int kBentPitch = 3;
constexpr int kBentSlant = 24;

// The closed booklet.
constexpr QSize kBookletPicture(255, 273);
// The rectangle is built from corner to corner, so its width() is 131 and its height() is 80.
constexpr QRect kCover(QPoint(5, 5), QPoint(135, 84));
constexpr QPoint kSheetCorners[] = {{0, 0}, {2, 2}};

void place(QImage &target, const QImage &source, QPoint at)
{
    QPainter painter(&target);
    painter.drawImage(at, source);
}

// The lower half of the page below the fold rule, each row shifted right as it recedes.
void drawBentHalf(QImage &image, const PageGrid &small, QPoint fold)
{
    // Each row below the fold takes kBentPitch pixel rows. With 31 rows and 14 above the fold, the
    // bent half is 17 × 3 = 51 pixels tall.
    const int rows = small.rows - small.rowsAboveFold;
    const int height = rows * kBentPitch;
    for (int j = 0; j <= height; ++j) {
        const int y = fold.y() + j;
        // The shift grows from 0 at the fold to kBentSlant at the bottom. With height 51, j = 17
        // shifts lround(24 × 17 / 51) = 8 pixels.
        const int left = fold.x() + int(std::lround(double(kBentSlant) * j / height));
        const int right = left + small.right;
        // Every third pixel row is a rule, including j = 0 (the fold) and j = height (the bottom).
        if (j % kBentPitch == 0) {
            fillSpan(image, left, y, right, y, kBlack);
            continue;
        }
        // j = 1 and 2 fall in row rowsAboveFold + 1; j = 4 and 5 fall in the row after it.
        const int row = small.rowsAboveFold + 1 + j / kBentPitch;
        fillSpan(image, left + 1, y, right - 1, y, small.isShadedRow(row) ? kSilver : kWhite);
        for (int x : {0, small.right})
            image.setPixel(left + x, y, kBlack.rgb());
        for (int x : small.columns)
            image.setPixel(left + x, y, kBlack.rgb());
        for (int x : small.splits)
            image.setPixel(left + x, y, kBlack.rgb());
    }
}

} // namespace

QImage printExampleShaded(bool back)
{
    // Mirroring on both axes amounts to half a turn.
    const QImage table = pageMiniature(shadedPageGrid(), kShadedTable);
    return back ? table.mirrored(true, true) : table;
}

QImage printExampleUnshaded(bool back)
{
    const QImage table = pageMiniature(unshadedPageGrid(), kUnshadedTable);
    QImage image = whitePicture(kUnshadedPicture);
    if (back)
        place(image, table.mirrored(true, true), kUnshadedBackAt);
    else
        place(image, table, kUnshadedFrontAt);
    return image;
}

QImage assemblyIllustration(const PageGrid &grid, QSize size, QSize table)
{
    const PageGrid small = reducedGrid(grid, table);
    // For the shaded grid, the reduced header is 47 / 4 = 11, so the fold is at 11 + 4 × 14 = 67
    // and the upper half keeps pixel rows 0 to 67.
    const int fold = small.rowRule(small.rowsAboveFold + 1);
    const QImage upper = pageMiniature(grid, table).copy(0, 0, table.width(), fold + 1);
    const int stack = kSheetsBehind * kSheetStep;
    const int bent = (small.rows - small.rowsAboveFold) * kBentPitch;
    // The stack offset is added on both axes, and the page width plus the slant gives the width. A
    // 130-pixel table with fold 67 gives 9 + 130 + 24 = 163 by 9 + 67 + 51 + 1 = 128.
    const QSize drawing(stack + table.width() + kBentSlant, stack + fold + bent + 1);
    // Centres the drawing, then steps in by the stack so that page is the front sheet's corner. At
    // 174 by 145 this gives (14, 17).
    const QPoint page((size.width() - drawing.width()) / 2 + stack,
                      (size.height() - drawing.height()) / 2 + stack);

    QImage image = whitePicture(size);
    // Runs from the farthest sheet, 9 pixels up and left, to sheet 0, so the front sheet is drawn
    // last and stays uncovered.
    for (int sheet = kSheetsBehind; sheet >= 0; --sheet)
        place(image, upper, page - QPoint(sheet, sheet) * kSheetStep);
    // The lower half hangs from the front sheet's fold rule, which is the last row of upper.
    drawBentHalf(image, small, page + QPoint(0, fold));
    return image;
}

QImage finishedBookletIllustration()
{
    // Plain sheets: the picture holds no silver.
    const QImage sheet = pageMiniature(unshadedPageGrid(), QSize(kCover.width(), kUnshadedTable.height()))
                             .copy(0, 0, kCover.width(), kCover.height());
    QImage image = whitePicture(kBookletPicture);
    // The cover is drawn over these at (5, 5), leaving a strip of each sheet showing above and to
    // its left.
    for (QPoint corner : kSheetCorners)
        place(image, sheet, corner);
    fillSpan(image, kCover.left(), kCover.top(), kCover.right(), kCover.bottom(), kMidGrey);
    return image;
}

} // namespace art
