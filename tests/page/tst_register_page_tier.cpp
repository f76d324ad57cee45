/*
 * Table-driven checks of two helpers: frameSizeTier, which picks a frame size from a screen width
 * or gives none, and leadingNumber, which reads the number a text starts with. The tier rows sit
 * on both sides of every threshold: 1600 and up, 1400, 1280 and 1024 each start a smaller size,
 * and below 1024 there is none.
 */
#include "page/frame_size_tier.h"

#include <QTest>

// Lets a test column and QFETCH carry an optional frame size.
Q_DECLARE_METATYPE(std::optional<FrameSize>)

class TestRegisterPageTier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tierOfAScreenWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<std::optional<FrameSize>>("size");
        QTest::newRow("very wide") << 2560.0 << std::optional(FrameSize{24000, 17500});
        QTest::newRow("1600") << 1600.0 << std::optional(FrameSize{24000, 17500});
        // Half a pixel short of 1600 already drops a tier, so the width is compared as given, not
        // rounded.
        QTest::newRow("1599.5, a fraction below 1600") << 1599.5 << std::optional(FrameSize{21000, 15250});
        QTest::newRow("1400") << 1400.0 << std::optional(FrameSize{21000, 15250});
        QTest::newRow("1399") << 1399.0 << std::optional(FrameSize{18400, 13100});
        QTest::newRow("1280") << 1280.0 << std::optional(FrameSize{18400, 13100});
        QTest::newRow("1279") << 1279.0 << std::optional(FrameSize{15400, 11100});
        QTest::newRow("1024") << 1024.0 << std::optional(FrameSize{15400, 11100});
        QTest::newRow("1023: none") << 1023.0 << std::optional<FrameSize>();
        // Zero is what leadingNumber gives for a text without a number, so such a read-out gets no
        // size.
        QTest::newRow("0, a read-out with no number: none") << 0.0 << std::optional<FrameSize>();
    }

    void tierOfAScreenWidth()
    {
        QFETCH(double, width);
        QFETCH(std::optional<FrameSize>, size);
        QCOMPARE(frameSizeTier(width), size);
    }

    void leadingNumberOfAText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("number");
        QTest::newRow("read-out: the x ends the width") << "1280 x 1024" << 1280.0;
        QTest::newRow("leading blanks skipped") << "   1024 x 768" << 1024.0;
        QTest::newRow("blanks inside the number skipped") << "1 600x1200" << 1600.0;
        QTest::newRow("a fraction") << "1023.75 x" << 1023.75;
        QTest::newRow("a sign") << "-5" << -5.0;
        QTest::newRow("no number") << "x 768" << 0.0;
        QTest::newRow("empty") << "" << 0.0;
    }

    void leadingNumberOfAText()
    {
        QFETCH(QString, text);
        QFETCH(double, number);
        QCOMPARE(leadingNumber(text), number);
    }
};

QTEST_GUILESS_MAIN(TestRegisterPageTier)
#include "tst_register_page_tier.moc"
