/*
 * Pixel helpers shared by the drawings: a blank canvas that is opaque white or transparent, a
 * clipped box fill, and the bounding box of visible non-white pixels. There is also a stamp that
 * copies only black pixels, and a conversion to an 8-bit colour table.
 */
#include "pixels.h"

namespace art {

QImage whitePicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kWhite);
    return image;
}

QImage clearPicture(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

void fillSpan(QImage &image, int x1, int y1, int x2, int y2, const QColor &color)
{
    const QRgb rgb = color.rgba();
    // Both ranges are clamped to the image, and their ends are inclusive. A span partly outside
    // draws only its inside part, and x1 == x2 draws one column.
    for (int y = std::max(y1, 0); y <= std::min(y2, image.height() - 1); ++y) {
        for (int x = std::max(x1, 0); x <= std::min(x2, image.width() - 1); ++x)
            image.setPixel(x, y, rgb);
    }
}

QRect inkBox(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Ink is any visible pixel that is not pure white. Uniting with a null QRect yields
            // the other rectangle, so a picture with no ink gives a null box.
            if (qAlpha(p) != 0 && (p & 0xffffff) != 0xffffff)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

void stampInk(QImage &target, const QImage &ink, QPoint at)
{
    for (int y = 0; y < ink.height(); ++y) {
        for (int x = 0; x < ink.width(); ++x) {
            // Only pure black, whatever its alpha, is copied, and any pixel that would land
            // outside the target is skipped.
            if ((ink.pixel(x, y) & 0xffffff) == 0 && target.rect().contains(at + QPoint(x, y)))
                target.setPixel(at + QPoint(x, y), kBlack.rgba());
        }
    }
}

QImage paletted(const QImage &image)
{
    QList<QRgb> table;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // All fully transparent pixels collapse into one entry, whatever their colour bits.
            const QRgb p = qAlpha(image.pixel(x, y)) == 0 ? qRgba(0, 0, 0, 0) : image.pixel(x, y);
            if (!table.contains(p))
                table.append(p);
        }
    }
    if (table.size() > 256)
        qFatal("A picture of %lld colours cannot take a colour table", qlonglong(table.size()));
    // The table holds every distinct colour found, so each pixel has an exact entry to map to.
    return image.convertToFormat(QImage::Format_Indexed8, table, Qt::ThresholdDither | Qt::AvoidDither);
}

} // namespace art
