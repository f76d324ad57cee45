/*
 * Qt Test cases that render the register pages and check their layout from pixels and from twips.
 * They cover the page picture inside its frame, the cut and fold lines against it, which box draws
 * on top where boxes overlap, the hidden Top marker, the off-page Command1 button, the placement
 * of selected controls, the slider scale, whether texts fit their boxes and the menu bar order.
 * page() starts the program and renders the page once before returning, so later renderings start
 * from a polished slider. Pixel tests render with and without one control and treat the changed
 * pixels as that control's ink; positions come from child widget geometry in pixels, or from the
 * controls' own twips.
 */
#include "tst_register_page_support.h"

#include "art/art.h"
#include "forms/drawn_controls.h"
#include "forms/mdi_frame.h"
#include "forms/picture_box.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>

using namespace forms;
using page_testing::kShaded;
using page_testing::kUnshaded;
using page_testing::rendered;
using page_testing::widgetOf;

namespace {

// Scans the full size of a, so both images are expected to be renderings of the same page at the
// same size.
QList<QPoint> changedPixels(const QImage &a, const QImage &b)
{
    QList<QPoint> out;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                out.append(QPoint(x, y));
    return out;
}

// The pixels a control contributes to the page as it shows: those that change when it hides.
QList<QPoint> pixelsOf(Form *page, const QString &name)
{
    // The control is shown again afterwards, so later checks see the page unchanged.
    const QImage with = rendered(page);
    page->control(name)->setVisible(false);
    const QImage without = rendered(page);
    page->control(name)->setVisible(true);
    return changedPixels(with, without);
}

bool isBlack(QRgb c)
{
    // Gray below 64 on the 0–255 scale, so dark anti-aliased edge pixels count as well as pure
    // black.
    return qGray(c) < 64;
}

// The room a text's ink takes, laid out at a width: its widest line, and down to the lowest ink
// of its last line (the empty part of a line below its letters may fall outside a box).
QSize inkSize(QTextDocument &doc, int width)
{
    // Width comes from each line's natural width, rounded up. The bottom is the line's baseline
    // (block top + line y + ascent, rounded up) plus the lowest ink of that line's text, so the
    // empty space under letters without descenders does not count.
    doc.setTextWidth(width);
    // Called for its side effect: it forces layout so the blocks have line layouts to read.
    doc.documentLayout(); // lays the document out
    int widest = 0;
    int bottom = 0;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        const QPointF at = doc.documentLayout()->blockBoundingRect(block).topLeft();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            widest = std::max(widest, qCeil(line.naturalTextWidth()));
            const QString text = block.text().mid(line.textStart(), line.textLength());
            // Measured with the document's default font, which matches the texts measured here
            // because each has a single font.
            const QRect ink = QFontMetrics(doc.defaultFont()).tightBoundingRect(text);
            bottom = std::max(bottom, qCeil(at.y() + line.y() + line.ascent()) + ink.bottom());
        }
    }
    return QSize(widest, bottom);
}

} // namespace

class TestRegisterPageLayout : public QObject
{
    Q_OBJECT

    testing::ProgramFixture program_;

    RegisterPageForm *page(const QByteArray &name)
    {
        // Starts the program first, so a test must set any screen size before calling this.
        program_.start();
        RegisterPageForm *p = program_.page(name.constData());
        rendered(p); // the first rendering polishes the slider, which then draws its ticks anew
        return p;
    }

private Q_SLOTS:
    void initTestCase() { tallyverInitArt(); }

    void cleanup() { QVERIFY2(program_.end(), "a window outlived its test"); }

    // The shaded page draws a 1-pixel black border around Picture1; the unshaded one draws none.
    void pagePictureShowsInsideItsFrame_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("border");
        QTest::newRow("shaded page inside a 1-pixel border") << QByteArray(kShaded) << 1;
        QTest::newRow("unshaded page without border") << QByteArray(kUnshaded) << 0;
    }

    void pagePictureShowsInsideItsFrame()
    {
        QFETCH(QByteArray, form);
        QFETCH(int, border);
        RegisterPageForm *p = page(form);
        const QRect box = widgetOf(p, "Picture1")->geometry();
        // 15 twips to the pixel: 1950 / 15 = 130 and 3750 / 15 = 250.
        QCOMPARE(box.topLeft(), QPoint(130, 250)); // 1950, 3750 twips

        const QImage shown = rendered(p);
        // With a border, every pixel of the box's outer ring must be black.
        if (border) {
            for (int x = box.left(); x <= box.right(); ++x) {
                QVERIFY(isBlack(shown.pixel(x, box.top())));
                QVERIFY(isBlack(shown.pixel(x, box.bottom())));
            }
            for (int y = box.top(); y <= box.bottom(); ++y) {
                QVERIFY(isBlack(shown.pixel(box.left(), y)));
                QVERIFY(isBlack(shown.pixel(box.right(), y)));
            }
        }
        // Unscaled from the inside corner, clipped to the box; the staple marks lie over it.
        const QImage art =
            p->picture(QStringLiteral("Picture1"))->picture().toImage().convertToFormat(QImage::Format_RGB32);
        // The art is larger than the inside area in both directions, so the area shows only the
        // art's top-left part, drawn pixel for pixel from the inside corner. Pixels covered by the
        // six staple marks are skipped because the marks draw over the art.
        const QRect inside = box.adjusted(border, border, -border, -border);
        QVERIFY(art.width() > inside.width() && art.height() > inside.height());
        QList<QRect> over;
        for (const char *mark : {"Picture6", "Picture7", "Picture8", "Picture9", "Picture10", "Picture11"})
            over.append(widgetOf(p, mark)->geometry());
        int differing = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (std::none_of(over.cbegin(), over.cend(),
                                 [&](const QRect &r) { return r.contains(x, y); }) &&
                    shown.pixel(x, y) != art.pixel(x - inside.left(), y - inside.top()))
                    ++differing;
        QCOMPARE(differing, 0);
    }

    // Shaded rows put all four lines exactly on the picture's border. On the unshaded page Line1
    // and Line3 sit on the top and left edges, while Line2 and Line4 sit just outside the bottom
    // and right and show along the whole page.
    void cutLinesAgainstThePage_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("showsAlongPage");
        for (const char *line : {"Line1", "Line2", "Line3", "Line4"})
            QTest::addRow("shaded %s on the picture's border", line) << QByteArray(kShaded) << line << false;
        QTest::newRow("unshaded top cut line on the picture's top edge")
            << QByteArray(kUnshaded) << "Line1" << false;
        QTest::newRow("unshaded left cut line on the picture's left edge")
            << QByteArray(kUnshaded) << "Line3" << false;
        QTest::newRow("unshaded bottom cut line just below the picture")
            << QByteArray(kUnshaded) << "Line2" << true;
        QTest::newRow("unshaded right cut line just right of the picture")
            << QByteArray(kUnshaded) << "Line4" << true;
    }

    void cutLinesAgainstThePage()
    {
        QFETCH(QByteArray, form);
        QFETCH(QString, line);
        QFETCH(bool, showsAlongPage);
        RegisterPageForm *p = page(form);
        const QRect box = widgetOf(p, "Picture1")->geometry();
        LineControl *l = p->line(line);
        // A line is horizontal when both ends share the same y; otherwise it is treated as
        // vertical.
        const bool horizontal = l->y1() == l->y2();

        const QList<QPoint> pixels = pixelsOf(p, line);
        QVERIFY(!pixels.isEmpty());
        QSet<int> across;
        for (const QPoint &px : pixels)
            across.insert(horizontal ? px.y() : px.x());
        // All changed pixels sharing one coordinate across the line means it is drawn one pixel
        // thick.
        QCOMPARE(across.size(), 1); // one pixel wide
        const int at = *across.cbegin();
        // It runs on past the page on both sides.
        auto along = [&](const QPoint &px) { return horizontal ? px.x() : px.y(); };
        const int from = horizontal ? box.left() : box.top();
        const int to = horizontal ? box.right() : box.bottom();
        // Changed pixels before from and beyond to show the line overhangs the picture at both
        // ends.
        QVERIFY(
            std::any_of(pixels.cbegin(), pixels.cend(), [&](const QPoint &px) { return along(px) < from; }));
        QVERIFY(
            std::any_of(pixels.cbegin(), pixels.cend(), [&](const QPoint &px) { return along(px) > to; }));

        // Hiding a line that lies under the picture changes nothing inside the picture's box. Its
        // one visible row or column must then be the named edge: Line1 top, Line2 bottom, Line3
        // left, otherwise right.
        if (!showsAlongPage) {
            // Under the picture only the picture shows; the line lies on the picture's edge.
            QVERIFY(std::none_of(pixels.cbegin(), pixels.cend(),
                                 [&](const QPoint &px) { return box.contains(px); }));
            const int edge = line == QLatin1String("Line1")   ? box.top()
                             : line == QLatin1String("Line2") ? box.bottom()
                             : line == QLatin1String("Line3") ? box.left()
                                                              : box.right();
            QCOMPARE(at, edge);
            return;
        }
        // Just outside the picture, and black all along the page's side.
        const int edge = horizontal ? box.bottom() : box.right();
        QVERIFY2(at > edge && at <= edge + 2,
                 qPrintable(QStringLiteral("line at %1, picture edge at %2").arg(at).arg(edge)));
        const QImage shown = rendered(p);
        for (int i = from; i <= to; ++i)
            QVERIFY(isBlack(horizontal ? shown.pixel(i, at) : shown.pixel(at, i)));
    }

    void foldLineShowsLeftOfThePageWhileThePictureShows_data() { page_testing::addBothPages(); }

    // While Picture1 shows, the fold line Line5 adds ink only left of the picture and none in its
    // columns. With the picture hidden, more than a third of the box's width of its pixels appear
    // inside those columns.
    void foldLineShowsLeftOfThePageWhileThePictureShows()
    {
        QFETCH(QByteArray, form);
        RegisterPageForm *p = page(form);
        const QRect box = widgetOf(p, "Picture1")->geometry();
        auto inPage = [&](const QPoint &px) { return px.x() >= box.left() && px.x() <= box.right(); };

        const QList<QPoint> withPicture = pixelsOf(p, QStringLiteral("Line5"));
        QVERIFY(std::any_of(withPicture.cbegin(), withPicture.cend(),
                            [&](const QPoint &px) { return px.x() < box.left(); }));
        QVERIFY(std::none_of(withPicture.cbegin(), withPicture.cend(), inPage));

        p->control(QStringLiteral("Picture1"))->setVisible(false);
        const QList<QPoint> withoutPicture = pixelsOf(p, QStringLiteral("Line5"));
        QVERIFY(std::count_if(withoutPicture.cbegin(), withoutPicture.cend(), inPage) > box.width() / 3);
    }

    // Each row names boxes that must draw over a lower box: the staple marks and the Top marker
    // over the page picture, and on the unshaded page Picture14 over Text303.
    void boxesLieOnTopWhereTheyOverlap_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QStringList>("upper");
        QTest::addColumn<QString>("lower");
        const QStringList marks = {"Picture7", "Picture10", "Picture6", "Picture9", "Picture8", "Picture11"};
        QTest::newRow("shaded staple marks over the page") << QByteArray(kShaded) << marks << "Picture1";
        QTest::newRow("shaded Top marker over the page")
            << QByteArray(kShaded) << QStringList{"Text3"} << "Picture1";
        QTest::newRow("unshaded staple marks over the page") << QByteArray(kUnshaded) << marks << "Picture1";
        QTest::newRow("unshaded Top marker over the page")
            << QByteArray(kUnshaded) << QStringList{"Text3"} << "Picture1";
        QTest::newRow("unshaded booklet over its caption")
            << QByteArray(kUnshaded) << QStringList{"Picture14"} << "Text303";
    }

    void boxesLieOnTopWhereTheyOverlap()
    {
        QFETCH(QByteArray, form);
        QFETCH(QStringList, upper);
        QFETCH(QString, lower);
        RegisterPageForm *p = page(form);
        const QRect under = widgetOf(p, lower.toLatin1().constData())->geometry();
        // Shown first because some upper boxes, such as Text3, start hidden.
        for (const QString &name : upper)
            p->control(name)->setVisible(true);
        const QImage shown = rendered(p);
        for (const QString &name : upper) {
            QWidget *w = widgetOf(p, name.toLatin1().constData());
            QVERIFY2(w->geometry().intersects(under), qPrintable(name));
            const QImage itself = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
            // The rendered page, cut to the upper widget's geometry, must equal that widget
            // grabbed on its own, so nothing below shows through.
            QCOMPARE(shown.copy(w->geometry()), itself);
        }
    }

    void topMarkerIsHiddenAndHoldsTheWordOverBlankLines_data() { page_testing::addBothPages(); }

    // Text3 starts hidden and holds "Top" followed by seven lines of spaces. The 1046 spaces plus
    // 8 CRLF pairs (16 characters) plus the 3 letters make 1065 characters.
    void topMarkerIsHiddenAndHoldsTheWordOverBlankLines()
    {
        QFETCH(QByteArray, form);
        RegisterPageForm *p = page(form);
        QVERIFY(!p->control(QStringLiteral("Text3"))->isVisible());
        QVERIFY(widgetOf(p, "Text3")->isHidden());
        QString expected = QStringLiteral("Top\r\n");
        for (int blanks : {146, 146, 144, 146, 193, 146, 125})
            expected += QString(blanks, QLatin1Char(' ')) + QStringLiteral("\r\n");
        QCOMPARE(expected.size(), 1065);
        QCOMPARE(p->textBox(QStringLiteral("Text3"))->text(), expected);
    }

    void markerButtonLiesBeyondTheRightEdge_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<int>("screenWidth");
        QTest::newRow("shaded, frame of a 1024 screen") << QByteArray(kShaded) << 1024;
        QTest::newRow("shaded, frame of a 1600 screen") << QByteArray(kShaded) << 1600;
        QTest::newRow("unshaded, frame of a 1600 screen") << QByteArray(kUnshaded) << 1600;
    }

    // Command1 is enabled, carries its own name as caption and counts as visible to the page. Its
    // left edge is at or beyond the page's width, so no part of it is on screen, whichever frame
    // size the screen width gives.
    void markerButtonLiesBeyondTheRightEdge()
    {
        QFETCH(QByteArray, form);
        QFETCH(int, screenWidth);
        program_.fakes.screen->widthPx = screenWidth;
        RegisterPageForm *p = page(form);
        QWidget *marker = widgetOf(p, "Command1");
        QVERIFY(p->control(QStringLiteral("Command1"))->isEnabled());
        QCOMPARE(p->button(QStringLiteral("Command1"))->text(), QStringLiteral("Command1"));
        QVERIFY(marker->isVisibleTo(p));
        QVERIFY(!p->rect().intersects(marker->geometry()));
        QVERIFY(marker->geometry().left() >= p->width());
        QVERIFY(marker->visibleRegion().isEmpty());
    }

    void placeOfEasilyMistypedRows_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QString>("name");
        // Compared with the control's own left, top, width and height, all in twips.
        QTest::addColumn<QRect>("twips"); // left, top, width, height
        QTest::newRow("shaded left outer staple mark")
            << QByteArray(kShaded) << "Picture7" << QRect(2820, 7805, 300, 60);
        QTest::newRow("shaded middle staple mark")
            << QByteArray(kShaded) << "Picture9" << QRect(6105, 7805, 300, 60);
        QTest::newRow("shaded right outer staple mark")
            << QByteArray(kShaded) << "Picture11" << QRect(8715, 7805, 300, 60);
        QTest::newRow("unshaded left inner staple mark")
            << QByteArray(kUnshaded) << "Picture10" << QRect(3345, 7815, 300, 80);
        QTest::newRow("unshaded middle staple mark")
            << QByteArray(kUnshaded) << "Picture6" << QRect(5430, 7815, 300, 80);
        QTest::newRow("shaded Cut below left")
            << QByteArray(kShaded) << "Label27" << QRect(500, 12045, 435, 285);
        QTest::newRow("shaded Cut below right")
            << QByteArray(kShaded) << "Label28" << QRect(11035, 12045, 435, 285);
        QTest::newRow("unshaded Cut above left")
            << QByteArray(kUnshaded) << "Label25" << QRect(555, 3375, 435, 285);
        QTest::newRow("unshaded Cut above right")
            << QByteArray(kUnshaded) << "Label26" << QRect(11030, 3390, 435, 285);
        QTest::newRow("unshaded turned Cut above right")
            << QByteArray(kUnshaded) << "Picture3" << QRect(9825, 2550, 285, 450);
        QTest::newRow("unshaded turned Cut below right")
            << QByteArray(kUnshaded) << "Picture5" << QRect(9810, 12780, 285, 450);
        QTest::newRow("shaded scale 1, shorter than the rest")
            << QByteArray(kShaded) << "Label7" << QRect(10515, 7425, 195, 210);
        QTest::newRow("shaded scale 4, narrow")
            << QByteArray(kShaded) << "Label4" << QRect(10515, 6450, 135, 240);
        QTest::newRow("shaded scale -10")
            << QByteArray(kShaded) << "Label19" << QRect(10440, 10980, 435, 240);
        QTest::newRow("unshaded scale 10")
            << QByteArray(kUnshaded) << "Label18" << QRect(10470, 4515, 315, 240);
        QTest::newRow("unshaded scale -7")
            << QByteArray(kUnshaded) << "Label22" << QRect(10470, 10035, 195, 240);
    }

    void placeOfEasilyMistypedRows()
    {
        QFETCH(QByteArray, form);
        QFETCH(QString, name);
        QFETCH(QRect, twips);
        RegisterPageForm *p = page(form);
        const Control *c = p->control(name);
        QCOMPARE(QRect(c->left(), c->top(), c->width(), c->height()), twips);
    }

    void scaleReadsTenDownToMinusTenInOneColumn_data() { page_testing::addBothPages(); }

    // Every label whose text parses as an integer is taken as a scale step and the steps are
    // sorted top to bottom. There must be 21 of them, reading 10 down to -10. In pixels each
    // starts within 15 to the right of the slider and lies within its vertical span.
    void scaleReadsTenDownToMinusTenInOneColumn()
    {
        QFETCH(QByteArray, form);
        RegisterPageForm *p = page(form);
        QList<const LabelControl *> scale;
        for (const Control *c : p->controls()) {
            bool number = false;
            // The comma expression calls toInt only for its ok flag and then tests that flag.
            if (auto *l = qobject_cast<const LabelControl *>(c); l && (l->text().toInt(&number), number))
                scale.append(l);
        }
        std::sort(scale.begin(), scale.end(), [](auto *a, auto *b) { return a->top() < b->top(); });
        QCOMPARE(scale.size(), 21);
        const QRect slider = widgetOf(p, "Slider1")->geometry();
        for (int v = 0; v <= 20; ++v) {
            QCOMPARE(scale[v]->text(), QString::number(10 - v));
            const QRect r =
                toPixels(TwipsRect{scale[v]->left(), scale[v]->top(), scale[v]->width(), scale[v]->height()});
            QVERIFY(r.left() > slider.right() && r.left() - slider.right() < 15); // right beside the slider
            QVERIFY(r.top() >= slider.top() && r.bottom() <= slider.bottom());
        }
    }

    void cutLabelsShowTheWord_data() { page_testing::addBothPages(); }

    // Each of the eight cut labels and turned cut pictures must put more than 10 black pixels on
    // the rendered page.
    void cutLabelsShowTheWord()
    {
        QFETCH(QByteArray, form);
        RegisterPageForm *p = page(form);
        const QImage shown = rendered(p);
        for (const char *name :
             {"Label25", "Label26", "Label27", "Label28", "Picture2", "Picture3", "Picture4", "Picture5"}) {
            const QRect r = widgetOf(p, name)->geometry();
            int ink = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ink += isBlack(shown.pixel(x, y));
            QVERIFY2(ink > 10, name);
        }
    }

    void textsFitTheirBoxes_data() { page_testing::addBothPages(); }

    // Labels are laid out in a QTextDocument with no margin at the width of their twips box. Text
    // edits are measured in their viewport, skipping Text3, and line edits by the advance of their
    // text and the font height. Other controls are skipped, and every overflow is collected so one
    // failure lists them all.
    void textsFitTheirBoxes()
    {
        QFETCH(QByteArray, form);
        RegisterPageForm *p = page(form);
        QStringList overflowing;
        for (const Control *c : p->controls()) {
            QSize need;
            QSize room;
            // Only widget-backed controls have a widget to look up; labels are measured from their
            // twips.
            QWidget *w =
                qobject_cast<const WidgetControl *>(c) ? widgetOf(p, qPrintable(c->name())) : nullptr;
            if (auto *l = qobject_cast<const LabelControl *>(c)) {
                room = toPixels(TwipsRect{c->left(), c->top(), c->width(), c->height()}).size();
                QTextDocument doc;
                doc.setDefaultFont(l->font());
                doc.setDocumentMargin(0);
                doc.setPlainText(l->text());
                need = inkSize(doc, room.width());
            } else if (auto *e = qobject_cast<QTextEdit *>(w)) {
                if (c->name() == QLatin1String("Text3"))
                    continue; // only its first line is meant to show
                room = e->viewport()->size();
                need = inkSize(*e->document(), room.width());
            } else if (auto *s = qobject_cast<QLineEdit *>(w)) {
                room = s->size();
                need = QSize(s->fontMetrics().horizontalAdvance(s->text()), s->fontMetrics().height());
            } else {
                continue;
            }
            if (need.width() > room.width() || need.height() > room.height())
                overflowing << QStringLiteral("%1 needs %2x%3 in %4x%5")
                                   .arg(c->name())
                                   .arg(need.width())
                                   .arg(need.height())
                                   .arg(room.width())
                                   .arg(room.height());
        }
        QVERIFY2(overflowing.isEmpty(), qPrintable(overflowing.join(QStringLiteral("; "))));
    }

    // The third bar item switches to the other page, so its caption differs; the File menu is the
    // same on both pages.
    void menusInBarOrder_data()
    {
        QTest::addColumn<QByteArray>("form");
        QTest::addColumn<QStringList>("bar");
        QTest::newRow("shaded switches to no shading")
            << QByteArray(kShaded) << QStringList{"&File", "Tallyver Cover Printer", "No Shading", "&Help"};
        QTest::newRow("unshaded switches to shaded")
            << QByteArray(kUnshaded) << QStringList{"&File", "Tallyver Cover Printer", "Shaded", "&Help"};
    }

    void menusInBarOrder()
    {
        QFETCH(QByteArray, form);
        QFETCH(QStringList, bar);
        RegisterPageForm *p = page(form);
        QStringList shown;
        for (const QAction *a : p->menuBarActions())
            shown << a->text();
        QCOMPARE(shown, bar);
        QStringList items;
        for (const QAction *a : p->menu(QStringLiteral("mnuFile"))->menu()->actions())
            items << a->text() + QLatin1Char('|') + a->shortcut().toString();
        QCOMPARE(items, QStringList({"Open|", "Save As|", "Test Print|", "&Print|Ctrl+P", "&Exit|Ctrl+E"}));
    }
};

QTEST_MAIN(TestRegisterPageLayout)
#include "tst_register_page_layout.moc"
