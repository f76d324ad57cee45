/*
 * Tests how the shaded and unshaded pages place their artwork for a calibration offset from 10
 * down to -10. The offset tables are checked on their own, then through live forms. Helpers record
 * every vertical position in a map keyed by control name, so a test can compare a snapshot with a
 * table row or with an earlier snapshot. The fixture starts the program before each test and must
 * end it with no window left. A slider apply is driven either directly through `applyAt` or
 * through an arming mouse event followed by Timer1's own tick. A loaded offset is driven by
 * writing Text1 and enabling Timer3.
 */
#include "forms/drawn_controls.h"
#include "forms/form_timer.h"
#include "forms/picture_box.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"
#include "page/offset_layout_table.h"
#include "tst_register_page_support.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

using namespace forms;
using page_testing::kShaded;
using page_testing::kUnshaded;

namespace {

// Every vertical position on a page: Top of each control, Y1 and Y2 of each line.
using Positions = QMap<QString, int>;

// A line has no single top, so each line gives two keys, name.Y1 and name.Y2. Every other control
// gives one key, its name mapped to its top.
Positions positionsOf(const Form *page)
{
    Positions out;
    for (const Control *c : page->controls()) {
        if (const auto *l = qobject_cast<const LineControl *>(c)) {
            out.insert(c->name() + QStringLiteral(".Y1"), l->y1());
            out.insert(c->name() + QStringLiteral(".Y2"), l->y2());
        } else {
            out.insert(c->name(), c->top());
        }
    }
    return out;
}

// Keeps only the entries of `after` whose value differs from `before`. A key missing from `before`
// reads as 0, so a control at 0 that is new in `after` is not reported. Keys found only in
// `before` are ignored.
Positions changed(const Positions &before, const Positions &after)
{
    Positions out;
    for (auto it = after.cbegin(); it != after.cend(); ++it)
        if (before.value(it.key()) != it.value())
            out.insert(it.key(), it.value());
    return out;
}

// Where a row puts each moving part, spelt out control by control.
Positions placedBy(const OffsetLayoutRow &r)
{
    // The row's topMarker is not placed here; tests check it separately against Text3. Line1 gets
    // pageTop at both ends, so it stays level with Picture1.
    Positions p;
    p[QStringLiteral("Picture1")] = r.pageTop;
    p[QStringLiteral("Line1.Y1")] = r.pageTop;
    p[QStringLiteral("Line1.Y2")] = r.pageTop;
    for (const char *mark : {"Picture7", "Picture10", "Picture8", "Picture11"})
        p[QString::fromLatin1(mark)] = r.outerMarks;
    p[QStringLiteral("Picture6")] = r.middleMarks;
    p[QStringLiteral("Picture9")] = r.middleMarks;
    p[QStringLiteral("Label25")] = r.topCutLabels;
    p[QStringLiteral("Label26")] = r.topCutLabels;
    p[QStringLiteral("Label27")] = r.bottomCutLabels;
    p[QStringLiteral("Label28")] = r.bottomCutLabels;
    p[QStringLiteral("Label24")] = r.foldLabel;
    p[QStringLiteral("Line5.Y1")] = r.foldLine;
    p[QStringLiteral("Line5.Y2")] = r.foldLine;
    p[QStringLiteral("Line2.Y1")] = r.bottomCutLine;
    p[QStringLiteral("Line2.Y2")] = r.bottomCutLine;
    return p;
}

// The part of positions that a row places (everything but the "Top" marker and what never moves).
Positions pagePart(const Positions &all)
{
    Positions out;
    // A default row is used only for its key set; its values are thrown away. A key missing from
    // `all` comes out as 0.
    const Positions keys = placedBy(OffsetLayoutRow{});
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        out.insert(it.key(), all.value(it.key()));
    return out;
}

// Starts a _data() row under a tag built beforehand. QTest::addRow with "%s" and a name from a
// list trips GCC's -Wformat-overflow at -O3, which cannot prove the name is never null.
QTestData &rowTagged(const QString &tag)
{
    // The temporary byte array lives until the end of this statement, which covers the newRow
    // call.
    return QTest::newRow(tag.toUtf8().constData());
}

const OffsetLayoutTable &tableNamed(const QString &name)
{
    // Any name other than "shaded" selects the unshaded table.
    return name == QLatin1String("shaded") ? shadedOffsetTable() : unshadedOffsetTable();
}

void mouseMoveOver(QWidget *widget, QPoint at)
{
    // `sendEvent` delivers the move at once, without the event loop or the real cursor. No button
    // is held, so the widget sees a plain hover.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void clickOn(QWidget *widget, QPoint at)
{
    // Press, then release. During the press the buttons state holds LeftButton; on the release it
    // is empty, as Qt reports a release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &e);
    }
}

// A point of the page's bare surface, left of the page and above the fold label.
constexpr QPoint kBareSurface{20, 300};

// The form's slider wrapper hands out its QWidget, which is the widget the mouse helpers send
// events to.
QWidget *sliderWidget(const Form *page)
{
    return page->slider(QStringLiteral("Slider1"))->slider();
}

// The centre is in the slider widget's own coordinates, as `mouseMoveOver` and `clickOn` expect.
QPoint sliderMiddle(const Form *page)
{
    return sliderWidget(page)->rect().center();
}

} // namespace

class TestPageCalibration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void offsetsFollowTheSlider();
    void pageTopSteps_data();
    void pageTopSteps();
    void rowInvariants_data();
    void rowInvariants();
    void pagesDifferWhereTheirArtworkDoes_data();
    void pagesDifferWhereTheirArtworkDoes();

    void firstTickPlacesOffsetZero_data();
    void firstTickPlacesOffsetZero();
    void everySliderValueLandsOnItsRow_data();
    void everySliderValueLandsOnItsRow();
    void sliderEnds_data();
    void sliderEnds();
    void pagesKeepTheirOwnOffset();
    void burstOfArmingGivesOneApply();
    void armingEvents_data();
    void armingEvents();

    void loadedOffset_data();
    void loadedOffset();
    void loadedOffsetLeavesTopMarker();
    void loadedTextWinsOverSliderTickDueWithIt();

private:
    // Loads a page and waits for its first tick.
    Form *settledPage(const QString &name);
    // Does synchronously what an arming event plus Timer1 would do: it enables Timer1, then ticks
    // it at once instead of waiting. Callers expect the tick to have switched Timer1 off again.
    void applyAt(Form *page, int sliderValue);

    // Started in `init` and ended in `cleanup`, so each test function gets a freshly started
    // program.
    testing::ProgramFixture program_;
};

// The program starts as it does for the user: frmCheck loads, and with it the frame.
void TestPageCalibration::init()
{
    program_.start();
}

void TestPageCalibration::cleanup()
{
    // The test fails when `end` reports that a window stayed open.
    QVERIFY2(program_.end(), "a window outlived its test");
}

// Returns null both when the form is absent and when Timer1 is still enabled after `qWaitFor`'s
// default timeout. Callers must check the result before using it.
Form *TestPageCalibration::settledPage(const QString &name)
{
    Form *page = program_.app->form(name);
    if (!page || !QTest::qWaitFor([page] { return !page->timer(QStringLiteral("Timer1"))->isEnabled(); }))
        return nullptr;
    return page;
}

void TestPageCalibration::applyAt(Form *page, int sliderValue)
{
    page->slider(QStringLiteral("Slider1"))->setValue(sliderValue);
    page->timer(QStringLiteral("Timer1"))->setEnabled(true);
    page->timer(QStringLiteral("Timer1"))->tick();
}

// Slider value v stands for offset 10 - v: v 0 gives offset 10, v 20 gives -10. The text
// round-trips through `fromText`, and -1 and 21 give no offset.
void TestPageCalibration::offsetsFollowTheSlider()
{
    for (int value = 0; value < CalibrationOffset::kCount; ++value) {
        const std::optional<CalibrationOffset> offset = CalibrationOffset::fromSliderValue(value);
        QVERIFY(offset);
        QCOMPARE(offset->value, 10 - value);
        QCOMPARE(offset->sliderValue(), value);
        QCOMPARE(offset->text(), QString::number(10 - value));
        // `offsetTexts` is indexed by slider value, not by offset.
        QCOMPARE(offsetTexts()[std::size_t(value)], QString::number(10 - value));
        QCOMPARE(CalibrationOffset::fromText(offset->text()), offset);
    }
    QVERIFY(!CalibrationOffset::fromSliderValue(-1));
    QVERIFY(!CalibrationOffset::fromSliderValue(21));
}

void TestPageCalibration::pageTopSteps_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("step");
    // 50 twips an offset, but for three steps where the printed sheet asked for more or less.
    for (const char *table : {"shaded", "unshaded"}) {
        for (int from = 10; from > -10; --from) {
            // The pairs run from 10 to 9 down to -9 to -10, twenty in all. Row "shaded 0 to -1"
            // expects pageTop(-1) - pageTop(0) = 135. The steps add up to 17×50 + 45 + 135 + 70 =
            // 1100, which matches the 3255 to 4355 span that `sliderEnds` checks.
            const int step = from == 1 ? 45 : from == 0 ? 135 : from == -2 ? 70 : 50;
            rowTagged(QStringLiteral("%1 %2 to %3").arg(QLatin1String(table)).arg(from).arg(from - 1))
                << QString::fromLatin1(table) << from << step;
        }
    }
}

void TestPageCalibration::pageTopSteps()
{
    QFETCH(QString, table);
    QFETCH(int, from);
    QFETCH(int, step);
    const OffsetLayoutTable &t = tableNamed(table);
    // pageTop grows as the offset falls, so the lower offset minus the higher offset gives the
    // positive step.
    QCOMPARE(t.row(CalibrationOffset{from - 1}).pageTop - t.row(CalibrationOffset{from}).pageTop, step);
}

void TestPageCalibration::rowInvariants_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("offset");
    for (const char *table : {"shaded", "unshaded"})
        for (int o = 10; o >= -10; --o)
            rowTagged(QStringLiteral("%1 offset %2").arg(QLatin1String(table)).arg(o))
                << QString::fromLatin1(table) << o;
}

void TestPageCalibration::rowInvariants()
{
    QFETCH(QString, table);
    QFETCH(int, offset);
    const OffsetLayoutTable &t = tableNamed(table);
    // The table is indexed here by offset; elsewhere `rows` is indexed by slider value. Both agree
    // because of the 10 - v mapping.
    const OffsetLayoutRow &r = t.row(CalibrationOffset{offset});

    // The fold line halves the page.
    QVERIFY2(r.foldLine - r.pageTop >= 4075 && r.foldLine - r.pageTop <= 4085,
             qPrintable(QString::number(r.foldLine - r.pageTop)));
    // The staple marks sit in one row, but for the middle pair at offset -5.
    if (offset == -5) {
        // The middle pair sits 10 lower than the outer marks. `burstOfArmingGivesOneApply` checks
        // the same 8165 and 8155 on a live page at slider 15.
        QCOMPARE(r.outerMarks, 8155);
        QCOMPARE(r.middleMarks, 8165);
    } else {
        QCOMPARE(r.middleMarks, r.outerMarks);
    }
    // The cut labels stand outside the outline, the fold label above the fold, the marker on the page.
    QVERIFY(r.topCutLabels < r.pageTop);
    QVERIFY(r.bottomCutLabels > r.bottomCutLine);
    QVERIFY(r.foldLabel < r.foldLine);
    QVERIFY(r.topMarker > r.pageTop && r.topMarker < r.foldLine);

    // Every part moves down as the offset falls.
    if (offset > -10) {
        const OffsetLayoutRow &next = t.row(CalibrationOffset{offset - 1});
        // Pointers to members let one loop test every column. The check is strictly greater, so no
        // column may stand still between neighbouring offsets. The last row, -10, has no next row
        // and is skipped.
        const int OffsetLayoutRow::*columns[] = {
            &OffsetLayoutRow::pageTop,      &OffsetLayoutRow::outerMarks,      &OffsetLayoutRow::middleMarks,
            &OffsetLayoutRow::topCutLabels, &OffsetLayoutRow::bottomCutLabels, &OffsetLayoutRow::foldLabel,
            &OffsetLayoutRow::foldLine,     &OffsetLayoutRow::bottomCutLine,   &OffsetLayoutRow::topMarker,
        };
        for (const auto column : columns)
            QVERIFY2(next.*column > r.*column,
                     qPrintable(QStringLiteral("%1 then %2").arg(r.*column).arg(next.*column)));
    }
}

void TestPageCalibration::pagesDifferWhereTheirArtworkDoes_data()
{
    QTest::addColumn<int>("offset");
    for (int o = 10; o >= -10; --o)
        QTest::addRow("offset %d", o) << o;
}

// The two tables must match in every column except two. foldLabel is 20 lower on the unshaded page
// for offsets from 0 up and 30 lower below 0. bottomCutLine differs only at offsets 5, 0, -5 and
// -10. topMarker is not compared.
void TestPageCalibration::pagesDifferWhereTheirArtworkDoes()
{
    QFETCH(int, offset);
    const OffsetLayoutRow &shaded = shadedOffsetTable().row(CalibrationOffset{offset});
    const OffsetLayoutRow &unshaded = unshadedOffsetTable().row(CalibrationOffset{offset});
    QCOMPARE(unshaded.pageTop, shaded.pageTop);
    QCOMPARE(unshaded.outerMarks, shaded.outerMarks);
    QCOMPARE(unshaded.middleMarks, shaded.middleMarks);
    QCOMPARE(unshaded.topCutLabels, shaded.topCutLabels);
    QCOMPARE(unshaded.bottomCutLabels, shaded.bottomCutLabels);
    QCOMPARE(unshaded.foldLine, shaded.foldLine);
    QCOMPARE(unshaded.foldLabel - shaded.foldLabel, offset >= 0 ? 20 : 30);
    const bool ownBottomLine = offset == 5 || offset == 0 || offset == -5 || offset == -10;
    QCOMPARE(unshaded.bottomCutLine != shaded.bottomCutLine, ownBottomLine);
}

void TestPageCalibration::firstTickPlacesOffsetZero_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<Positions>("moved");
    // Only positions that the first tick changes from the design are listed. Every other position
    // must end where the form was designed.
    QTest::newRow(kShaded) << QString::fromLatin1(kShaded)
                           << Positions{
                                  {"Label27", 11995}, {"Label28", 11995}, {"Label24", 7730}, {"Text3", 3870}};
    Positions unshaded{
        {"Label25", 3420}, {"Label26", 3420}, {"Label27", 11995}, {"Label28", 11995}, {"Text3", 3765}};
    for (const char *mark : {"Picture6", "Picture7", "Picture8", "Picture9", "Picture10", "Picture11"})
        unshaded.insert(QString::fromLatin1(mark), 7805);
    QTest::newRow(kUnshaded) << QString::fromLatin1(kUnshaded) << unshaded;
}

// The form must still have Timer1 enabled and Text1 empty when the test first sees it. The test
// then waits for the first tick to write "0", the text of slider value 10.
void TestPageCalibration::firstTickPlacesOffsetZero()
{
    QFETCH(QString, page);
    QFETCH(Positions, moved);
    Form *form = program_.app->form(page);
    QVERIFY(form);
    QVERIFY(form->timer(QStringLiteral("Timer1"))->isEnabled());
    const Positions design = positionsOf(form);
    QCOMPARE(form->textBox(QStringLiteral("Text1"))->text(), QString());

    QTRY_COMPARE(form->textBox(QStringLiteral("Text1"))->text(), QStringLiteral("0"));
    QVERIFY(!form->timer(QStringLiteral("Timer1"))->isEnabled());
    // An exact map compare: a control that moves but is not listed fails the test, and so does one
    // that is listed but does not move.
    QCOMPARE(changed(design, positionsOf(form)), moved);
}

void TestPageCalibration::everySliderValueLandsOnItsRow_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("value");
    for (const char *page : {kShaded, kUnshaded})
        for (int v = 0; v <= 20; ++v)
            rowTagged(QStringLiteral("%1 slider %2").arg(QLatin1String(page)).arg(v))
                << QString::fromLatin1(page) << v;
}

// Uses `applyAt`, so the apply is synchronous and no arming event is involved.
void TestPageCalibration::everySliderValueLandsOnItsRow()
{
    QFETCH(QString, page);
    QFETCH(int, value);
    Form *form = settledPage(page);
    QVERIFY(form);
    const OffsetLayoutTable &table =
        page == QLatin1String(kShaded) ? shadedOffsetTable() : unshadedOffsetTable();
    // Indexed by slider value: value 0 reads row 0, the row of offset 10.
    const OffsetLayoutRow &row = table.rows[std::size_t(value)];
    const Positions before = positionsOf(form);

    applyAt(form, value);

    const Positions after = positionsOf(form);
    QCOMPARE(pagePart(after), placedBy(row));
    QCOMPARE(after.value(QStringLiteral("Text3")), row.topMarker);
    QCOMPARE(form->textBox(QStringLiteral("Text1"))->text(), QString::number(10 - value));
    QVERIFY(!form->timer(QStringLiteral("Timer1"))->isEnabled());
    // Nothing else moves: the side cut lines, the turned labels, the slider column stay put.
    Positions rest = before;
    for (const QString &key : placedBy(row).keys())
        rest.remove(key);
    rest.remove(QStringLiteral("Text3"));
    for (auto it = rest.cbegin(); it != rest.cend(); ++it)
        QCOMPARE(after.value(it.key()), it.value());
}

void TestPageCalibration::sliderEnds_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pageTop");
    for (const char *page : {kShaded, kUnshaded}) {
        rowTagged(QStringLiteral("%1 at the top").arg(QLatin1String(page)))
            << QString::fromLatin1(page) << 0 << QStringLiteral("10") << 3255;
        rowTagged(QStringLiteral("%1 at the bottom").arg(QLatin1String(page)))
            << QString::fromLatin1(page) << 20 << QStringLiteral("-10") << 4355;
    }
}

// Unlike `applyAt`, this goes through the page's own mouse-move arming and the real timer
// interval. `QTRY_COMPARE` waits for the text to change.
void TestPageCalibration::sliderEnds()
{
    QFETCH(QString, page);
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(int, pageTop);
    Form *form = settledPage(page);
    QVERIFY(form);
    // Through the page's own arming event and timer.
    form->slider(QStringLiteral("Slider1"))->setValue(value);
    mouseMoveOver(form, kBareSurface);
    QTRY_COMPARE(form->textBox(QStringLiteral("Text1"))->text(), text);
    QCOMPARE(form->picture(QStringLiteral("Picture1"))->top(), pageTop);
    QCOMPARE(form->line(QStringLiteral("Line1"))->y1(), pageTop);
}

// Each page owns its own slider, text and timer. Slider 3 on the shaded page (offset 7) must leave
// the unshaded page at slider 10, text "0" and its first-tick positions.
void TestPageCalibration::pagesKeepTheirOwnOffset()
{
    Form *shaded = settledPage(QString::fromLatin1(kShaded));
    Form *unshaded = settledPage(QString::fromLatin1(kUnshaded));
    QVERIFY(shaded && unshaded);
    const Positions unshadedBefore = positionsOf(unshaded);

    shaded->slider(QStringLiteral("Slider1"))->setValue(3);
    mouseMoveOver(shaded, kBareSurface);
    QTRY_COMPARE(shaded->textBox(QStringLiteral("Text1"))->text(), QStringLiteral("7"));

    QCOMPARE(positionsOf(unshaded), unshadedBefore);
    QCOMPARE(unshaded->textBox(QStringLiteral("Text1"))->text(), QStringLiteral("0"));
    QCOMPARE(unshaded->slider(QStringLiteral("Slider1"))->value(), 10);
    QVERIFY(!unshaded->timer(QStringLiteral("Timer1"))->isEnabled());
}

// Slider 15 means offset -5. Stepping pageTop from 3750 at offset 0 by 135, 50, 70, 50 and 50
// gives 4105, the value checked at the end.
void TestPageCalibration::burstOfArmingGivesOneApply()
{
    Form *form = settledPage(QString::fromLatin1(kShaded));
    QVERIFY(form);
    QSignalSpy textChanges(form->textBox(QStringLiteral("Text1")), &TextBox::changed);
    form->slider(QStringLiteral("Slider1"))->setValue(15);
    // A value set without an arming event moves nothing.
    QVERIFY(!form->timer(QStringLiteral("Timer1"))->isEnabled());

    // Ten arming events in a row, alternating the page surface and the slider. The single text
    // change counted later shows that they collapse into one apply.
    for (int i = 0; i < 5; ++i) {
        mouseMoveOver(form, kBareSurface + QPoint(i, i));
        mouseMoveOver(sliderWidget(form), sliderMiddle(form) + QPoint(0, i));
    }
    // The arming events only enabled the timer.
    QVERIFY(form->timer(QStringLiteral("Timer1"))->isEnabled());
    // 3750 is offset 0's pageTop, still in place from the first tick. It shows that arming alone
    // moves nothing.
    QCOMPARE(form->picture(QStringLiteral("Picture1"))->top(), 3750);
    QCOMPARE(form->textBox(QStringLiteral("Text1"))->text(), QStringLiteral("0"));

    QTRY_COMPARE(form->textBox(QStringLiteral("Text1"))->text(), QStringLiteral("-5"));
    QVERIFY(!form->timer(QStringLiteral("Timer1"))->isEnabled());
    QCOMPARE(textChanges.count(), 1);
    QCOMPARE(form->picture(QStringLiteral("Picture1"))->top(), 4105);
    QCOMPARE(form->picture(QStringLiteral("Picture6"))->top(), 8165);
    QCOMPARE(form->picture(QStringLiteral("Picture7"))->top(), 8155);
}

void TestPageCalibration::armingEvents_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("arms");
    // The two pages arm on different slider events. On the shaded page a slider move arms and a
    // click alone does not; on the unshaded page it is the other way round. A move over the bare
    // surface arms on both pages.
    QTest::newRow("frmCheck bare surface move")
        << QString::fromLatin1(kShaded) << QStringLiteral("surface") << true;
    QTest::newRow("frmCheck slider move")
        << QString::fromLatin1(kShaded) << QStringLiteral("slider move") << true;
    QTest::newRow("frmCheck slider click alone")
        << QString::fromLatin1(kShaded) << QStringLiteral("slider click") << false;
    QTest::newRow("frmCheck2 bare surface move")
        << QString::fromLatin1(kUnshaded) << QStringLiteral("surface") << true;
    QTest::newRow("frmCheck2 slider move")
        << QString::fromLatin1(kUnshaded) << QStringLiteral("slider move") << false;
    QTest::newRow("frmCheck2 slider click")
        << QString::fromLatin1(kUnshaded) << QStringLiteral("slider click") << true;
}

// Only the state of Timer1 right after the event is checked; no tick is waited for. Any event
// string other than the two named ones sends a click.
void TestPageCalibration::armingEvents()
{
    QFETCH(QString, page);
    QFETCH(QString, event);
    QFETCH(bool, arms);
    Form *form = settledPage(page);
    QVERIFY(form);

    if (event == QLatin1String("surface"))
        mouseMoveOver(form, kBareSurface);
    else if (event == QLatin1String("slider move"))
        mouseMoveOver(sliderWidget(form), sliderMiddle(form));
    else
        clickOn(sliderWidget(form), sliderMiddle(form));

    QCOMPARE(form->timer(QStringLiteral("Timer1"))->isEnabled(), arms);
}

void TestPageCalibration::loadedOffset_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Positions>("placed"); // empty: nothing moves
    QTest::addColumn<int>("slider");

    // Where an opened "-3" puts the shaded page and an opened "-7" the unshaded one.
    QTest::newRow("frmCheck -3") << QString::fromLatin1(kShaded) << QStringLiteral("-3")
                                 << placedBy({4005, 8035, 8035, 3650, 12250, 7940, 8090, 12160, 0}) << 13;
    QTest::newRow("frmCheck2 -7") << QString::fromLatin1(kUnshaded) << QStringLiteral("-7")
                                  << placedBy({4205, 8255, 8255, 3850, 12460, 8170, 8280, 12360, 0}) << 17;
    // "1" and "0" do not match within it.
    QTest::newRow("frmCheck 10") << QString::fromLatin1(kShaded) << QStringLiteral("10")
                                 << placedBy(shadedOffsetTable().rows[0]) << 0;

    for (const char *page : {kShaded, kUnshaded}) {
        for (const char *text : {" -3", "-3 ", "+3", "03", "-0", "11", "-11", ""})
            rowTagged(QStringLiteral("%1 \"%2\"").arg(QLatin1String(page), QLatin1String(text)))
                << QString::fromLatin1(page) << QString::fromLatin1(text) << Positions() << 10;
    }
}

// Timer3 is the loading path; the test waits for it to switch itself off. The result must be the
// earlier snapshot with only the listed positions replaced. Text1 keeps the loaded text, and
// Timer1 must stay off, so a load does not arm a slider apply.
void TestPageCalibration::loadedOffset()
{
    QFETCH(QString, page);
    QFETCH(QString, text);
    QFETCH(Positions, placed);
    QFETCH(int, slider);
    Form *form = settledPage(page);
    QVERIFY(form);
    const Positions before = positionsOf(form);

    form->textBox(QStringLiteral("Text1"))->setText(text);
    form->timer(QStringLiteral("Timer3"))->setEnabled(true);
    QTRY_VERIFY(!form->timer(QStringLiteral("Timer3"))->isEnabled());

    const Positions after = positionsOf(form);
    Positions expected = before;
    for (auto it = placed.cbegin(); it != placed.cend(); ++it)
        expected[it.key()] = it.value();
    QCOMPARE(after, expected);
    QCOMPARE(form->slider(QStringLiteral("Slider1"))->value(), slider);
    QCOMPARE(form->textBox(QStringLiteral("Text1"))->text(), text);
    QVERIFY(!form->timer(QStringLiteral("Timer1"))->isEnabled());
}

// Loading moves the page but leaves the Text3 marker where the first tick put it, at 3870.
void TestPageCalibration::loadedOffsetLeavesTopMarker()
{
    Form *form = settledPage(QString::fromLatin1(kShaded));
    QVERIFY(form);
    QCOMPARE(form->control(QStringLiteral("Text3"))->top(), 3870);

    form->textBox(QStringLiteral("Text1"))->setText(QStringLiteral("-10"));
    form->timer(QStringLiteral("Timer3"))->setEnabled(true);
    QTRY_COMPARE(form->slider(QStringLiteral("Slider1"))->value(), 20);
    QCOMPARE(form->picture(QStringLiteral("Picture1"))->top(), 4355);
    QCOMPARE(form->control(QStringLiteral("Text3"))->top(), 3870);

    // The next slider apply sets the marker for the loaded offset.
    mouseMoveOver(form, kBareSurface);
    // The arming move applies slider 20, which the load had set, so the marker now takes the -10
    // row's position. Text1 keeps "-10".
    QTRY_COMPARE(form->control(QStringLiteral("Text3"))->top(), 4370);
    QCOMPARE(form->textBox(QStringLiteral("Text1"))->text(), QStringLiteral("-10"));
}

// Timer1 is ticked by hand while Timer3 is still armed. The checks require that the loaded "-3"
// wins: slider 13, the page placed by the -3 row, the marker moved too, and both timers off
// afterwards.
void TestPageCalibration::loadedTextWinsOverSliderTickDueWithIt()
{
    Form *form = settledPage(QString::fromLatin1(kUnshaded));
    QVERIFY(form);
    // What Open leaves: Timer3 armed and the file's text in Text1; a pointer move arms Timer1 too.
    form->timer(QStringLiteral("Timer3"))->setEnabled(true);
    form->textBox(QStringLiteral("Text1"))->setText(QStringLiteral("-3"));
    mouseMoveOver(form, kBareSurface);

    // Timer1's tick comes first.
    form->timer(QStringLiteral("Timer1"))->tick();

    QCOMPARE(form->textBox(QStringLiteral("Text1"))->text(), QStringLiteral("-3"));
    QCOMPARE(form->slider(QStringLiteral("Slider1"))->value(), 13);
    QCOMPARE(pagePart(positionsOf(form)), placedBy(unshadedOffsetTable().row(CalibrationOffset{-3})));
    QCOMPARE(form->control(QStringLiteral("Text3"))->top(), 4020);
    QVERIFY(!form->timer(QStringLiteral("Timer1"))->isEnabled());
    QVERIFY(!form->timer(QStringLiteral("Timer3"))->isEnabled());
}

// The test class is declared in this file, so the moc output for it is included at the end of the
// file.
QTEST_MAIN(TestPageCalibration)
#include "tst_page_calibration.moc"
