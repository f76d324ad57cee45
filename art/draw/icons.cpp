/*
 * Draws four icons pixel by pixel: two 32-pixel window icons (register and cover) and two 48-pixel
 * printer list icons. The folder icon reuses the printer drawing at an offset. The helpers paint
 * upright boxes with fillSpan, outlined boxes with frame, and slanted shapes with an unsmoothed
 * QPainter polygon. Later strokes overwrite earlier ones, so the draw order of each picture
 * decides what shows on top. The register and printer icons start transparent; the cover icon
 * starts opaque blue.
 */
#include "icons.h"

#include "pixels.h"

#include <QPainter>
#include <QPolygon>

#include <initializer_list>

namespace art {

namespace {

const QColor kMagenta(255, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
// The printer's greys keep clear of silver, the mask colour of the dialog's image list.
const QColor kPrinterLight(232, 232, 232);
const QColor kPrinterFace(208, 208, 208);
const QColor kPrinterShade(160, 160, 160);
const QColor kPrinterEdge(64, 64, 64);
const QColor kPaleBlue(166, 202, 240);
const QColor kPaperLine(128, 160, 200);
const QColor kGreen(0, 224, 0);
const QColor kFolder(255, 224, 64);
const QColor kFolderShade(224, 176, 0);

// The register and cover icons use the small size; both printer icons use the large one.
constexpr QSize kSmallIcon(32, 32);
constexpr QSize kLargeIcon(48, 48);

// A filled polygon with a one-pixel outline, unsmoothed.
void polygon(QImage &image, std::initializer_list<QPoint> corners, const QColor &fill, const QColor &edge)
{
    // The painter ends when this function returns, so later direct pixel writes land on the
    // finished polygon.
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // A pen of width zero is Qt's cosmetic pen, one pixel wide.
    painter.setPen(QPen(edge, 0));
    painter.setBrush(fill);
    painter.drawPolygon(QPolygon(QList<QPoint>(corners)));
}

void frame(QImage &image, int x1, int y1, int x2, int y2, const QColor &fill, const QColor &edge)
{
    // The whole box is filled with the edge colour, then the inset with the fill, which leaves a
    // one-pixel border. A box two pixels wide or tall has an empty inset and is drawn all in the
    // edge colour.
    fillSpan(image, x1, y1, x2, y2, edge);
    fillSpan(image, x1 + 1, y1 + 1, x2 - 1, y2 - 1, fill);
}

// The register pen: a band across the diagonal x + y = 31, from the top-right corner to the middle.
void drawPen(QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int across = x + y;
            // across is constant along each anti-diagonal; along measures the distance from the
            // diagonal x = y. Example: (20, 12) gives across 32 and along 8, which puts it in the
            // body and away from every edge test, so it is drawn magenta.
            const int along = x - y;
            // The nib is the band's first four steps along, two pixels across, and is drawn wholly
            // in the edge colour.
            const bool nib = along >= 0 && along < 4 && (across == 31 || across == 32);
            const bool body = along >= 4 && along <= 29 && across >= 30 && across <= 33;
            if (!nib && !body)
                continue;
            const bool edge = nib || across == 30 || across == 33 || along <= 5 || along >= 28;
            image.setPixel(x, y, (edge ? kBlack : kMagenta).rgba());
        }
    }
}

// The printer, its top-left reference at `at`: a sheet in the slot, the top, the front and the tray.
void drawPrinter(QImage &image, QPoint at)
{
    // p offsets a point by at, so the polygon corners share an origin with the fillSpan calls.
    const auto p = [at](int x, int y) { return at + QPoint(x, y); };
    // Order matters here. The sheet framed next overlaps the top's upper rows, and the band at
    // rows 19 to 20 then covers the sheet's bottom edge.
    polygon(image, {p(9, 16), p(38, 16), p(42, 24), p(5, 24)}, kPrinterLight, kPrinterEdge);
    frame(image, at.x() + 14, at.y() + 3, at.x() + 33, at.y() + 19, kPaleBlue, kPrinterEdge);
    for (int y : {7, 10, 13})
        fillSpan(image, at.x() + 17, at.y() + y, at.x() + 29 - (y % 3) * 2, at.y() + y, kPaperLine);
    fillSpan(image, at.x() + 12, at.y() + 19, at.x() + 35, at.y() + 20, kPrinterEdge);
    frame(image, at.x() + 5, at.y() + 24, at.x() + 42, at.y() + 36, kPrinterFace, kPrinterEdge);
    // Shades the lowest three inner rows of the front; x 6 to 41 is exactly the frame's inner
    // width.
    fillSpan(image, at.x() + 6, at.y() + 33, at.x() + 41, at.y() + 35, kPrinterShade);
    fillSpan(image, at.x() + 30, at.y() + 28, at.x() + 34, at.y() + 28, kPrinterEdge);
    fillSpan(image, at.x() + 37, at.y() + 27, at.x() + 38, at.y() + 28, kGreen);
    // The tray's top edge shares row 36 with the front's bottom rule and is drawn after it.
    polygon(image, {p(11, 36), p(36, 36), p(39, 42), p(8, 42)}, kPrinterLight, kPrinterEdge);
    fillSpan(image, at.x() + 10, at.y() + 40, at.x() + 37, at.y() + 40, kPrinterShade);
}

} // namespace

QImage registerIcon()
{
    QImage image = clearPicture(kSmallIcon);
    // The pages behind the front cover, each a step down and right, show the book's thickness.
    for (int step = 4; step > 0; step -= 2)
        frame(image, 3 + step, 2 + step, 23 + step, 25 + step, kWhite, kBlack);
    frame(image, 3, 2, 23, 25, kWhite, kBlack);
    fillSpan(image, 3, 13, 23, 13, kBlack);
    constexpr int kLineEnds[] = {20, 17, 21, 14};
    for (int i = 0; i < 4; ++i) {
        // Rows are two apart, starting at 4 and at 16. The lower block shifts the line ends by
        // two: rows 4 to 10 end at 20, 17, 21 and 14, and rows 16 to 22 end at 21, 14, 20 and 17.
        fillSpan(image, 5, 4 + 2 * i, kLineEnds[i], 4 + 2 * i, kSilver);
        fillSpan(image, 5, 16 + 2 * i, kLineEnds[(i + 2) % 4], 16 + 2 * i, kSilver);
    }
    // The pen is drawn after the cover so that it lies over it.
    drawPen(image);
    for (int y = 17; y <= 22; ++y) {
        for (int x = 28; x <= 31; ++x)
            image.setPixel(x, y, ((x / 2 + y / 2) % 2 ? kRed : kMagenta).rgba());
    }
    return image;
}

QImage coverIcon()
{
    // The format has no alpha, so this icon has no transparent pixels.
    QImage image(kSmallIcon, QImage::Format_RGB32);
    image.fill(kBlue);
    // Two rails and three rungs between them, each rung broken by pairs of bars and by "( )".
    fillSpan(image, 1, 1, 1, 23, kWhite);
    fillSpan(image, 30, 1, 30, 23, kWhite);
    struct Rung
    {
        int y;
        int bars[2];
    };
    // Each rung holds its y and the left x of two bar pairs. Each pair is a white upright at x and
    // at x + 3, with the rung broken in blue between them.
    constexpr Rung kRungs[] = {{6, {6, 13}}, {12, {10, 16}}, {18, {6, 13}}};
    for (const Rung &rung : kRungs) {
        const int y = rung.y;
        fillSpan(image, 2, y, 29, y, kWhite);
        for (int x : rung.bars) {
            fillSpan(image, x + 1, y, x + 2, y, kBlue);
            fillSpan(image, x, y - 2, x, y + 2, kWhite);
            fillSpan(image, x + 3, y - 2, x + 3, y + 2, kWhite);
        }
        // The bracket pair: the rung is broken from x 23 to 26, with pixels two rows up and down
        // at 23 and 26 and short uprights at 22 and 27.
        fillSpan(image, 23, y, 26, y, kBlue);
        for (int dy : {-2, 2}) {
            image.setPixel(23, y + dy, kWhite.rgb());
            image.setPixel(26, y + dy, kWhite.rgb());
        }
        fillSpan(image, 22, y - 1, 22, y + 1, kWhite);
        fillSpan(image, 27, y - 1, 27, y + 1, kWhite);
    }
    // The small upright rectangle on the middle rung.
    frame(image, 4, 9, 7, 15, kBlue, kWhite);
    // Six 3 by 3 white squares along the bottom, five pixels apart from x 2, each with a black
    // centre; the last square spans x 27 to 29.
    for (int i = 0; i < 6; ++i) {
        const int x = 2 + 5 * i;
        fillSpan(image, x, 26, x + 2, 28, kWhite);
        image.setPixel(x + 1, 27, kBlack.rgb());
    }
    return image;
}

QImage printerIcon()
{
    QImage image = clearPicture(kLargeIcon);
    // With the offset of two, the tray's lowest row (42) lands on row 44 of the 48-pixel icon.
    drawPrinter(image, QPoint(0, 2));
    return image;
}

QImage printerFolderIcon()
{
    QImage image = clearPicture(kLargeIcon);
    polygon(image, {QPoint(1, 3), QPoint(14, 3), QPoint(17, 6), QPoint(40, 6), QPoint(40, 36), QPoint(1, 36)},
            kFolder, kPrinterEdge);
    fillSpan(image, 2, 7, 39, 7, kFolderShade);
    // At (5, 5) the printer covers the folder, and its right edge and tray both reach pixel 47,
    // the icon's last.
    drawPrinter(image, QPoint(5, 5));
    return image;
}

} // namespace art
