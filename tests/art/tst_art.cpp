// The committed pictures, checked against the page geometry and the placements they must keep.

#include "art/art.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QTest>
#include <QTransform>

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

// Opaque colours in ARGB form, alpha byte first. Every comparison below is exact: a pixel one step
// off, or with any other alpha, counts as a different colour.
constexpr QRgb kBlack = 0xff000000;
constexpr QRgb kWhite = 0xffffffff;
constexpr QRgb kSilver = 0xffc0c0c0;
constexpr QRgb kMidGrey = 0xff808080;
constexpr QRgb kMagenta = 0xffff00ff;
constexpr QRgb kRed = 0xffff0000;
constexpr QRgb kBlue = 0xff0000ff;

QImage picture(const QString &name)
{
    // Loads from the Qt resource tree and converts to ARGB32, so pixel() returns values that
    // compare directly with the constants above whatever format the PNG was stored in.
    return QImage(QStringLiteral(":/art/") + name).convertToFormat(QImage::Format_ARGB32);
}

// The smallest rectangle within `area` holding every pixel for which `inked` holds.
QRect boxOf(const QImage &image, const QRect &area, const std::function<bool(QRgb)> &inked)
{
    // Starts as a null QRect; `|=` with a null rect yields the other one, so the first match sets
    // the box and later matches only grow it.
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (inked(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
        }
    }
    // Null when nothing matched, which is why tests compare against QRect() to mean "no such
    // pixel".
    return box;
}

QRect blackBox(const QImage &image, const QRect &area)
{
    // Only exact opaque black counts, so grey anti-aliasing at a glyph's edge stays out of the
    // box.
    return boxOf(image, area, [](QRgb p) { return p == kBlack; });
}

// The first pixel of `area` whose colour is not the expected one, as "x,y: found, expected"; empty if none.
QString firstMismatch(const QImage &image, const QRect &area, const std::function<QRgb(int, int)> &expected)
{
    // Row by row, so the pixel reported is the topmost mismatch and, within that row, the
    // leftmost.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (image.pixel(x, y) != expected(x, y)) {
                // Colours print as 8 hex digits, alpha included, e.g. "ffc0c0c0".
                return QStringLiteral("%1,%2: %3, expected %4")
                    .arg(x)
                    .arg(y)
                    .arg(image.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(expected(x, y), 8, 16, QLatin1Char('0'));
            }
        }
    }
    // An empty string means every pixel matched; callers compare it with QString().
    return {};
}

// The register page's table as the pictures must draw it.
struct PageSpec
{
    // Picture name under the resource prefix used by picture().
    QString file;
    // x of the table's right rule; together with rightWidth it gives tableRight().
    int right = 0;
    int rightWidth = 1;
    // y of the table's bottom rule; every row from here to tableBottom() is black.
    int bottom = 0;
    int bottomWidth = 1;
    // y of the header's bottom rule; entry rules repeat every 16 pixels below it.
    int header = 0;
    QList<int> columns; // rules that open columns 2 to 7, full height
    QList<int> splits;  // rules below the header only
    // y of the rule that crosses the Balance column inside the header.
    int balanceRule = 0;
    // 1-based row numbers, as rowOf() counts them, whose fill is silver instead of white.
    QSet<int> shadedRows;
    int lift = 0; // headings but column 1's stand this much higher

    // Last x of the right rule: the shaded page's 517 with width 2 gives 518, the unshaded page's
    // 517 with width 1 gives 517.
    int tableRight() const { return right + rightWidth - 1; }
    int tableBottom() const { return bottom + bottomWidth - 1; }
    // Columns run 0 to 6; column 0 starts at the left edge and column n at columns[n-1]. Column 6
    // ends at the right rule, e.g. 438 to 517 on the shaded page.
    int columnLeft(int column) const { return column == 0 ? 0 : columns[column - 1]; }
    int columnRight(int column) const { return column == 6 ? right : columns[column]; }
    bool isColumnRule(int x) const
    {
        // The right rule counts over its full width, so both of the shaded page's x 517 and 518
        // are rules.
        return x == 0 || columns.contains(x) || (x >= right && x <= tableRight());
    }
    // Shaded page: 47, 63, 79 and so on up to 527, the last one above the bottom rule at 542.
    bool isEntryRule(int y) const { return y >= header && y < bottom && (y - header) % 16 == 0; }
    // Shaded page: y 48 to 62 give row 1, y 63 is a rule, and y 64 gives (64 - 47) / 16 + 1 = 2.
    int rowOf(int y) const { return (y - header) / 16 + 1; }
};

} // namespace

// Lets PageSpec travel through QTest data columns and QFETCH. The macro has to sit at global
// scope, which is why the anonymous namespace is closed around it.
Q_DECLARE_METATYPE(PageSpec)

namespace {

PageSpec shadedSpec()
{
    // Aggregate order follows the fields: 2-pixel right and bottom rules, header at 47, Balance
    // rule at 21, no lift.
    return {QStringLiteral("shaded_page.png"),
            517,
            2,
            542,
            2,
            47,
            {46, 93, 273, 346, 419, 438},
            {320, 393, 492},
            21,
            {2, 4, 6, 8, 10, 12, 14, 15, 17, 19, 21, 23, 25, 27, 29, 31},
            0};
}

PageSpec unshadedSpec()
{
    // 1-pixel right and bottom rules, every column rule one pixel further right than on the shaded
    // page, no shaded rows, and headings outside column 1 standing one pixel higher.
    return {QStringLiteral("unshaded_page.png"),
            517,
            1,
            541,
            1,
            46,
            {47, 94, 274, 347, 420, 439},
            {321, 394, 493},
            20,
            {},
            1};
}

void addPageRows()
{
    // Shared by each page test's _data slot, so every page check runs once per page.
    QTest::addColumn<PageSpec>("page");
    QTest::newRow("shaded page") << shadedSpec();
    QTest::newRow("unshaded page") << unshadedSpec();
}

void addTestPrintRows()
{
    // `word` is the inclusive bounding box of the word's black pixels: 16 by 9 on both sides, the
    // size the half-turn comparison needs.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QRect>("word");
    QTest::newRow("front, word upright near the top")
        << "test_print_front.png" << QRect(QPoint(49, 8), QPoint(64, 16));
    QTest::newRow("back, word upside down near the bottom")
        << "test_print_back.png" << QRect(QPoint(67, 120), QPoint(82, 128));
}

// Built from inclusive corners, so it spans 130 by 135 pixels.
const QRect kTestPrintOutline(QPoint(1, 1), QPoint(130, 135));

} // namespace

class TestArt : public QObject
{
    Q_OBJECT

private slots:
    // Runs once, before any test loads a picture.
    void initTestCase() { tallyverInitArt(); }
    void pageBodyRulesAndShading_data() { addPageRows(); }
    void pageHeaderRules_data() { addPageRows(); }
    void pageIsWhiteBeyondTheTable_data() { addPageRows(); }
    void pagePlusAndMinusSigns_data() { addPageRows(); }
    void testPrintOutline_data() { addTestPrintRows(); }
    void testPrintWord_data() { addTestPrintRows(); }

    void sizes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");
        const QList<std::pair<const char *, QSize>> pictures = {
            {"shaded_page.png", {566, 615}},
            {"unshaded_page.png", {522, 547}},
            {"cut_label.png", {29, 19}},
            {"cut_label_turned.png", {19, 30}},
            {"test_print_front.png", {140, 149}},
            {"test_print_back.png", {137, 144}},
            {"print_example_shaded_front.png", {130, 135}},
            {"print_example_shaded_back.png", {130, 135}},
            {"print_example_unshaded_front.png", {178, 195}},
            {"print_example_unshaded_back.png", {178, 195}},
            {"assembly_shaded.png", {174, 145}},
            {"assembly_unshaded.png", {166, 135}},
            {"finished_booklet.png", {255, 273}},
            {"register_icon.png", {32, 32}},
            {"cover_icon.png", {32, 32}},
            {"printer_icon.png", {48, 48}},
            {"printer_folder_icon.png", {48, 48}},
        };
        // Each row is tagged with its file name.
        for (const auto &[file, size] : pictures)
            QTest::newRow(file) << QString::fromLatin1(file) << size;
    }

    void sizes()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        // A picture that fails to load comes back as a null image and fails on size here.
        QCOMPARE(picture(file).size(), size);
    }

    void onlyItsOwnColours_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<QRgb>>("colours");
        // The palettes each picture may use; any other value anywhere in the picture fails the
        // test.
        const QList<QRgb> blackWhite = {kBlack, kWhite};
        const QList<QRgb> withSilver = {kBlack, kWhite, kSilver};
        QTest::newRow("shaded page") << "shaded_page.png" << withSilver;
        QTest::newRow("unshaded page") << "unshaded_page.png" << blackWhite;
        QTest::newRow("cut label") << "cut_label.png" << blackWhite;
        QTest::newRow("cut label turned") << "cut_label_turned.png" << blackWhite;
        QTest::newRow("test print front") << "test_print_front.png" << blackWhite;
        QTest::newRow("test print back") << "test_print_back.png" << blackWhite;
        QTest::newRow("shaded print front") << "print_example_shaded_front.png" << withSilver;
        QTest::newRow("shaded print back") << "print_example_shaded_back.png" << withSilver;
        QTest::newRow("unshaded print front") << "print_example_unshaded_front.png" << blackWhite;
        QTest::newRow("unshaded print back") << "print_example_unshaded_back.png" << blackWhite;
        QTest::newRow("shaded assembly") << "assembly_shaded.png" << withSilver;
        QTest::newRow("unshaded assembly") << "assembly_unshaded.png" << blackWhite;
        QTest::newRow("finished booklet") << "finished_booklet.png" << QList<QRgb>{kBlack, kWhite, kMidGrey};
        // The trailing 0 stands for a fully transparent pixel, whatever RGB it carries.
        QTest::newRow("register icon, transparent outside")
            << "register_icon.png" << QList<QRgb>{kBlack, kWhite, kSilver, kMagenta, kRed, 0};
        QTest::newRow("cover icon") << "cover_icon.png" << QList<QRgb>{kBlue, kWhite, kBlack};
    }

    void onlyItsOwnColours()
    {
        QFETCH(QString, file);
        QFETCH(QList<QRgb>, colours);
        const QImage image = picture(file);
        const QRect stray =
            boxOf(image, image.rect(), [&](QRgb p) { return !colours.contains(qAlpha(p) == 0 ? 0 : p); });
        QCOMPARE(stray, QRect());
    }

    void pageBodyRulesAndShading()
    {
        QFETCH(PageSpec, page);
        const QImage image = picture(page.file);
        // From the header's bottom rule down: rules where the table has them, each row's fill between.
        const QRect body(QPoint(0, page.header), QPoint(page.tableRight(), page.tableBottom()));
        // Checks every pixel from the header rule down to the last row of the bottom rule, up to
        // the last column of the right rule.
        const QString mismatch = firstMismatch(image, body, [&](int x, int y) {
            // Rules win over fill. The split rules are tested only here, since the header band
            // expects blank space there. `y >= bottom` covers the whole thickness of the bottom
            // rule.
            if (page.isColumnRule(x) || page.splits.contains(x) || page.isEntryRule(y) || y >= page.bottom)
                return kBlack;
            // Shaded page: y 48 is in row 1, not listed, so white; y 64 is in row 2, so silver.
            return page.shadedRows.contains(page.rowOf(y)) ? kSilver : kWhite;
        });
        QCOMPARE(mismatch, QString());
    }

    void pageHeaderRules()
    {
        QFETCH(PageSpec, page);
        const QImage image = picture(page.file);
        // The last column rule is the Balance column's left edge, x 438 on the shaded page.
        const int balanceLeft = page.columns.last();
        // Spans y 0 to the header rule inclusive, overlapping the body test on the header rule
        // itself.
        const QRect header(QPoint(0, 0), QPoint(page.tableRight(), page.header));
        const QString mismatch = firstMismatch(image, header, [&](int x, int y) {
            // Includes both of the column's edge rules; the Balance rule runs from x 438 to 517 on
            // the shaded page.
            const bool inBalanceColumn = x >= balanceLeft && x <= page.right;
            if (y == 0 || y == page.header || page.isColumnRule(x) ||
                (y == page.balanceRule && inBalanceColumn))
                return kBlack;
            // Above the headings, and in the Balance column below its rule, the band is blank: the split
            // rules start at the header's bottom rule.
            if (y <= 4 || (inBalanceColumn && y > page.balanceRule))
                return kWhite;
            // Elsewhere in the band any black pixel is accepted as it stands and anything else
            // must be white. This only rejects grey or silver among the headings; pageHeadings
            // checks where the words sit.
            return image.pixel(x, y) == kBlack ? kBlack : kWhite;
        });
        QCOMPARE(mismatch, QString());
    }

    void pageIsWhiteBeyondTheTable()
    {
        QFETCH(PageSpec, page);
        // Two strips: everything right of the table at full height, and everything below it at
        // full width. The bottom-right corner falls in both and is checked twice.
        const QImage image = picture(page.file);
        const auto white = [](int, int) { return kWhite; };
        QCOMPARE(firstMismatch(
                     image,
                     QRect(QPoint(page.tableRight() + 1, 0), QPoint(image.width() - 1, image.height() - 1)),
                     white),
                 QString());
        QCOMPARE(firstMismatch(
                     image,
                     QRect(QPoint(0, page.tableBottom() + 1), QPoint(image.width() - 1, image.height() - 1)),
                     white),
                 QString());
    }

    void pageHeadings_data()
    {
        // `top` is the heading's expected top row on the shaded page; `lifts` says whether the
        // page's lift is taken off it; `descends` says the word hangs below its capitals.
        QTest::addColumn<PageSpec>("page");
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("top");
        QTest::addColumn<bool>("lifts");
        QTest::addColumn<bool>("descends");
        struct Heading
        {
            const char *text;
            int column;
            int top;
            bool lifts;
            bool descends;
        };
        const Heading headings[] = {
            {"Trans", 0, 5, false, false},      {"Type", 0, 20, false, true},
            {"Check", 0, 35, false, false},     {"Date", 1, 23, true, false},
            {"Description", 2, 23, true, true}, {"Payment /", 3, 15, true, true},
            {"Debit", 3, 30, true, false},      {"Deposit /", 4, 15, true, true},
            {"Credit", 4, 30, true, false},     {"Balance", 6, 11, true, false},
        };
        // Each heading is checked on both pages, twenty rows in all.
        for (const PageSpec &page : {shadedSpec(), unshadedSpec()}) {
            for (const Heading &h : headings) {
                // Tags read like `shaded "Trans"`: the file name up to its first underscore, then
                // the heading.
                const QString tag =
                    QStringLiteral("%1 \"%2\"").arg(page.file.section(QLatin1Char('_'), 0, 0), h.text);
                QTest::newRow(qPrintable(tag)) << page << h.column << h.top << h.lifts << h.descends;
            }
        }
    }

    void pageHeadings()
    {
        QFETCH(PageSpec, page);
        QFETCH(int, column);
        QFETCH(int, top);
        QFETCH(bool, lifts);
        QFETCH(bool, descends);
        const QImage image = picture(page.file);
        // Unshaded page, "Date": 23 - 1 = 22. On the shaded page lift is 0, so the top stays 23.
        const int expectedTop = top - (lifts ? page.lift : 0);
        // The cell's inner pixels, between its two rules.
        const int left = page.columnLeft(column) + 1;
        const int right = page.columnRight(column) - 1;
        // The Balance heading must stay above the Balance rule; every other heading must stay
        // above the header rule.
        const int floor = column == 6 ? page.balanceRule - 1 : page.header - 1;
        // The window runs from 3 above the expected top to 11 below, clamped to the cell. This
        // keeps the other lines of a stacked heading out: "Type" at 20 searches 17 to 31, missing
        // "Trans" (5 to 12) and "Check" (from 35).
        const QRect line(QPoint(left, std::max(1, expectedTop - 3)),
                         QPoint(right, std::min(floor, expectedTop + 11)));
        const QRect ink = blackBox(image, line);
        QVERIFY2(!ink.isEmpty(), "no heading in its cell");
        QCOMPARE(ink.top(), expectedTop);
        // Capitals 8 pixels tall; letters that hang below the line make the word taller.
        if (descends)
            QVERIFY2(ink.height() > 8, qPrintable(QString::number(ink.height())));
        else
            QCOMPARE(ink.height(), 8);
        const int leftGap = ink.left() - left;
        const int rightGap = right - ink.right();
        // Centred to within a pixel: gaps of 20 and 21 pass, 20 and 22 fail.
        QVERIFY2(std::abs(leftGap - rightGap) <= 1,
                 qPrintable(QStringLiteral("gaps %1 and %2").arg(leftGap).arg(rightGap)));
    }

    void pagePlusAndMinusSigns()
    {
        QFETCH(PageSpec, page);
        const QImage image = picture(page.file);
        // Column 5 is the narrow one: x 420 to 437 inside its rules on the shaded page.
        const int left = page.columnLeft(5) + 1;
        const int right = page.columnRight(5) - 1;
        const QRect cell(QPoint(left, 1), QPoint(right, page.header - 1));
        // Row 19 crosses the plus; its black run must be 12 pixels wide and centred, e.g. gaps of
        // 3 and 3 in an 18-pixel cell.
        const QRect plusBar = blackBox(image, QRect(QPoint(left, 19), QPoint(right, 19)));
        QCOMPARE(plusBar.width(), 12);
        QVERIFY(std::abs((plusBar.left() - left) - (right - plusBar.right())) <= 1);
        // Checks every pixel between the bar's ends, so a broken bar with the right extent still
        // fails.
        for (int x = plusBar.left(); x <= plusBar.right(); ++x)
            QCOMPARE(image.pixel(x, 19), kBlack);
        const QRect minus = blackBox(image, QRect(QPoint(left, 30), QPoint(right, page.header - 1)));
        // The minus is one 12-pixel row at y 35, starting where the plus bar starts.
        QCOMPARE(minus, QRect(plusBar.left(), 35, 12, 1));
        // The plus: its 12-pixel upright stroke crosses the bar, and nothing else is inked in the cell.
        const QRect plus = blackBox(image, QRect(QPoint(left, 1), QPoint(right, 29)));
        // The search above row 30 finds the plus alone; being 12 tall and crossing row 19 makes
        // its upright as long as the bar.
        QCOMPARE(plus.height(), 12);
        QVERIFY(plus.top() <= 19 && plus.bottom() >= 19);
        int inked = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x)
                inked += image.pixel(x, y) == kBlack;
        }
        // 12 bar pixels, 11 more for the upright (one is shared with the bar) and 12 for the minus
        // make 35. Any extra ink in the heading cell, or a thicker stroke, changes the count.
        QCOMPARE(inked, 12 + 11 + 12);
    }

    void cutLabelWordExtent_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("word");
        // The word spans 18 by 10 pixels lying flat, and 10 by 18 in the turned picture.
        QTest::newRow("horizontal") << "cut_label.png" << QRect(QPoint(3, 3), QPoint(20, 12));
        QTest::newRow("turned, reading upward")
            << "cut_label_turned.png" << QRect(QPoint(3, 5), QPoint(12, 22));
    }

    void cutLabelWordExtent()
    {
        QFETCH(QString, file);
        QFETCH(QRect, word);
        const QImage image = picture(file);
        // Searches the whole picture, so no black may appear anywhere outside the word, not even a
        // border.
        QCOMPARE(blackBox(image, image.rect()), word);
    }

    void cutLabelTurnedReadsUpward()
    {
        const QImage word = picture("cut_label.png").copy(QRect(QPoint(3, 3), QPoint(20, 12)));
        const QImage turned = picture("cut_label_turned.png").copy(QRect(QPoint(3, 5), QPoint(12, 22)));
        // In Qt's downward-pointing y a negative angle turns counter-clockwise, so the flat word
        // rotated -90 degrees must equal the turned one, which reads bottom to top.
        QCOMPARE(turned, word.transformed(QTransform().rotate(-90)));
    }

    void testPrintOutline()
    {
        QFETCH(QString, file);
        QFETCH(QRect, word);
        const QImage image = picture(file);
        // Black on the outline (corners included), white everywhere else but the word.
        const QString mismatch = firstMismatch(image, image.rect(), [&](int x, int y) {
            const bool onOutline = kTestPrintOutline.contains(x, y) &&
                                   (x == kTestPrintOutline.left() || x == kTestPrintOutline.right() ||
                                    y == kTestPrintOutline.top() || y == kTestPrintOutline.bottom());
            // `?:` binds looser than `||`, so the whole condition picks the colour. Inside the
            // word box black pixels are accepted as they are; everywhere else anything but the
            // outline must be white.
            return onOutline || (word.contains(x, y) && image.pixel(x, y) == kBlack) ? kBlack : kWhite;
        });
        QCOMPARE(mismatch, QString());
    }

    void testPrintWord()
    {
        QFETCH(QString, file);
        QFETCH(QRect, word);
        const QImage image = picture(file);
        // The search shrinks the outline by a pixel on each side, so the outline's own black stays
        // out of the box.
        QCOMPARE(blackBox(image, kTestPrintOutline.adjusted(1, 1, -1, -1)), word);
    }

    void testPrintBackIsFrontHalfTurned()
    {
        const QImage front = picture("test_print_front.png").copy(QRect(QPoint(49, 8), QPoint(64, 16)));
        const QImage back = picture("test_print_back.png").copy(QRect(QPoint(67, 120), QPoint(82, 128)));
        // Mirroring on both axes is a half turn: the back's word is the front's rotated 180
        // degrees.
        QCOMPARE(back, front.mirrored(true, true));
    }

    void printExampleTablePlace_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QRect>("table");
        QTest::newRow("shaded front fills the picture")
            << "print_example_shaded_front.png" << QRect(0, 0, 130, 135);
        QTest::newRow("shaded back fills the picture")
            << "print_example_shaded_back.png" << QRect(0, 0, 130, 135);
        QTest::newRow("unshaded front")
            << "print_example_unshaded_front.png" << QRect(QPoint(0, 1), QPoint(128, 135));
        QTest::newRow("unshaded back")
            << "print_example_unshaded_back.png" << QRect(QPoint(2, 1), QPoint(130, 135));
    }

    void printExampleTablePlace()
    {
        QFETCH(QString, file);
        QFETCH(QRect, table);
        const QImage image = picture(file);
        // All non-white pixels must lie inside `table`, so the rest of the picture is plain white.
        QCOMPARE(boxOf(image, image.rect(), [](QRgb p) { return p != kWhite; }), table);
        // The miniature keeps the frame rules.
        const QString mismatch = firstMismatch(image, table, [&](int x, int y) {
            const bool frame =
                x == table.left() || x == table.right() || y == table.top() || y == table.bottom();
            // Inside the frame each pixel is compared with itself, so only the four edges are
            // tested.
            return frame ? kBlack : image.pixel(x, y);
        });
        QCOMPARE(mismatch, QString());
    }

    void printExampleBackIsFrontHalfTurned_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QRect>("front");
        QTest::addColumn<QRect>("back");
        QTest::newRow("shaded") << "shaded" << QRect(0, 0, 130, 135) << QRect(0, 0, 130, 135);
        // These match the inclusive corners above: (0,1)-(128,135) and (2,1)-(130,135), both 129
        // by 135.
        QTest::newRow("unshaded") << "unshaded" << QRect(0, 1, 129, 135) << QRect(2, 1, 129, 135);
    }

    void printExampleBackIsFrontHalfTurned()
    {
        QFETCH(QString, variant);
        QFETCH(QRect, front);
        QFETCH(QRect, back);
        const QImage frontTable = picture("print_example_" + variant + "_front.png").copy(front);
        const QImage backTable = picture("print_example_" + variant + "_back.png").copy(back);
        QCOMPARE(backTable, frontTable.mirrored(true, true));
        // Shading, where there is any, survives the reduction.
        const bool hasSilver =
            !boxOf(frontTable, frontTable.rect(), [](QRgb p) { return p == kSilver; }).isEmpty();
        QCOMPARE(hasSilver, variant == QLatin1String("shaded"));
    }

    void finishedBookletCover()
    {
        const QImage image = picture("finished_booklet.png");
        // 131 by 80 pixels of solid mid grey, and the only mid grey in the picture.
        const QRect cover(QPoint(5, 5), QPoint(135, 84));
        QCOMPARE(boxOf(image, image.rect(), [](QRgb p) { return p == kMidGrey; }), cover);
        QCOMPARE(firstMismatch(image, cover, [](int, int) { return kMidGrey; }), QString());
        // (0,0) to (135,84) inclusive: nothing in the 255 by 273 picture is inked right of or
        // below the cover.
        QCOMPARE(boxOf(image, image.rect(), [](QRgb p) { return p != kWhite; }), QRect(0, 0, 136, 85));
    }

    void iconTransparency_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("transparentOutside");
        QTest::newRow("register icon") << "register_icon.png" << true;
        QTest::newRow("cover icon is opaque") << "cover_icon.png" << false;
        QTest::newRow("printer icon") << "printer_icon.png" << true;
        QTest::newRow("printer folder icon") << "printer_folder_icon.png" << true;
    }

    void iconTransparency()
    {
        QFETCH(QString, file);
        QFETCH(bool, transparentOutside);
        const QImage image = picture(file);
        // Fully transparent pixels only. An opaque icon must have none at all.
        const QRect transparent = boxOf(image, image.rect(), [](QRgb p) { return qAlpha(p) == 0; });
        QCOMPARE(!transparent.isEmpty(), transparentOutside);
        if (transparentOutside) {
            // The top-right corner must be see-through and the centre fully opaque.
            QCOMPARE(qAlpha(image.pixel(image.width() - 1, 0)), 0);
            QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        }
        // No half-transparent edge: a pixel belongs to the drawing or not.
        QCOMPARE(boxOf(image, image.rect(), [](QRgb p) { return qAlpha(p) != 0 && qAlpha(p) != 255; }),
                 QRect());
    }

    void printerIconsAvoidTheMaskColour_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("printer icon") << "printer_icon.png";
        QTest::newRow("printer folder icon") << "printer_folder_icon.png";
    }

    void printerIconsAvoidTheMaskColour()
    {
        // The printer dialog's image list masks silver; no part of the drawing may vanish with it.
        QFETCH(QString, file);
        const QImage image = picture(file);
        // Only exact opaque silver is caught; a transparent pixel with silver RGB has alpha 0 and
        // does not match.
        QCOMPARE(boxOf(image, image.rect(), [](QRgb p) { return p == kSilver; }), QRect());
    }
};

// Runs under a core application with no GUI; the checks only read images.
QTEST_GUILESS_MAIN(TestArt)

#include "tst_art.moc"
