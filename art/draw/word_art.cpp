#include "word_art.h"

#include "ink_text.h"
#include "pixels.h"

#include <QPoint>
#include <QRect>
#include <QTransform>

namespace art {

namespace {

// "Cut": a sans face with capitals 10 pixels tall, its ink 18 x 10 pixels.
constexpr int kCutPixels = 14;
constexpr QSize kCutInk(18, 10);
constexpr QSize kCutBox(29, 19);
constexpr QSize kCutTurnedBox(19, 30);
constexpr QPoint kCutAt(3, 3);
constexpr QPoint kCutTurnedAt(3, 5);

// The test print at a quarter of its size: the outline and "Top" (capitals 7 pixels tall) near its top.
constexpr int kTopPixels = 10;
constexpr QSize kTopInk(16, 9);
constexpr QRect kOutline(QPoint(1, 1), QPoint(130, 135));
constexpr QPoint kTopAt(49, 8);

QImage cutInk()
{
    return fittedInk(QStringLiteral("Cut"), kSansFace, kCutPixels, kCutInk);
}

QImage testPrint(QSize size, bool upsideDown)
{
    QImage image = whitePicture(size);
    fillSpan(image, kOutline.left(), kOutline.top(), kOutline.right(), kOutline.top(), kBlack);
    fillSpan(image, kOutline.left(), kOutline.bottom(), kOutline.right(), kOutline.bottom(), kBlack);
    fillSpan(image, kOutline.left(), kOutline.top(), kOutline.left(), kOutline.bottom(), kBlack);
    fillSpan(image, kOutline.right(), kOutline.top(), kOutline.right(), kOutline.bottom(), kBlack);
    const QImage ink = fittedInk(QStringLiteral("Top"), kSansFace, kTopPixels, kTopInk);
    if (!upsideDown) {
        stampInk(image, ink, kTopAt);
    } else {
        // Half a turn about the outline's centre.
        const QPoint far = kTopAt + QPoint(ink.width() - 1, ink.height() - 1);
        const QPoint at(kOutline.left() + kOutline.right() - far.x(),
                        kOutline.top() + kOutline.bottom() - far.y());
        stampInk(image, ink.mirrored(true, true), at);
    }
    return image;
}

} // namespace

QImage cutLabel()
{
    QImage image = whitePicture(kCutBox);
    stampInk(image, cutInk(), kCutAt);
    return image;
}

QImage cutLabelTurned()
{
    // A quarter turn counter-clockwise, so the word reads upwards.
    QImage image = whitePicture(kCutTurnedBox);
    stampInk(image, cutInk().transformed(QTransform().rotate(-90)), kCutTurnedAt);
    return image;
}

QImage testPrintFront()
{
    return testPrint(QSize(140, 149), false);
}

QImage testPrintBack()
{
    return testPrint(QSize(137, 144), true);
}

} // namespace art
