/*
 * Tests CalibrationBag, which stores named text properties in a fixed little-endian byte layout
 * and reads that layout back. The tests pin the exact bytes written, check that reading and
 * rewriting give identical bytes, that names match without regard to case, that rewriting a name
 * replaces its value, and that a text length counted in bytes is also accepted. Malformed input
 * must be refused with a reason, leaving the earlier contents in place. The helpers build bags
 * from name and value pairs and patch integers into the contents at offsets that hold only for a
 * bag whose single property is "Name1".
 */
#include "page/calibration_bag.h"

#include <QTest>
#include <QtEndian>

#include <memory>

namespace {

// Where the fields of a bag holding only "Name1" lie: its one record starts after the bag's
// 8-byte header, the name's 10 bytes after the record's 12-byte header.
constexpr qsizetype typeAt = 8;
// The name's length in 16-bit units, just after the record's 2-byte type (8 for a text).
constexpr qsizetype nameLengthAt = 10;
// The record's 4-byte distance to the next record, after the 4-byte name hash at byte 12.
constexpr qsizetype distanceAt = 16;
// The lower-cased UTF-16 name "name1" fills bytes 20 to 29.
constexpr qsizetype nameAt = 20;
// The 4-byte text length follows the name directly; as written it counts UTF-16 units.
constexpr qsizetype textLengthAt = 30;

QByteArray bytes(std::initializer_list<quint8> values)
{
    QByteArray result;
    for (quint8 value : values)
        result.append(char(value));
    return result;
}

// Takes the list as name, value, name, value; an odd last entry is dropped because the loop needs
// both i and i + 1.
CalibrationBag bagWith(const QStringList &namesAndValues)
{
    CalibrationBag bag;
    for (qsizetype i = 0; i + 1 < namesAndValues.size(); i += 2)
        bag.writeProperty(namesAndValues.at(i), namesAndValues.at(i + 1));
    return bag;
}

// Returns the bytes of a one-property bag, so the offsets above fit it whatever the text.
QByteArray contentsWith(const QString &text)
{
    return bagWith({QStringLiteral("Name1"), text}).contents();
}

// Overwrites sizeof(T) bytes of a copy, so T picks the field's width: quint8 for the magic byte,
// quint16 for type and name length, quint32 for lengths and distances. A negative distance such as
// quint32(-36) goes in as its two's complement.
template <typename T> QByteArray patched(QByteArray bytes, qsizetype at, T value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

} // namespace

class tst_CalibrationBag : public QObject
{
    Q_OBJECT

private slots:
    void contentsBytes_data();
    void contentsBytes();
    void readsBackWhatItWrote_data();
    void readsBackWhatItWrote();
    void namesMatchWithoutCase_data();
    void namesMatchWithoutCase();
    void writingANameAgainReplacesItsValue();
    void acceptsTextLengthCountedInBytes_data();
    void acceptsTextLengthCountedInBytes();
    void manyPropertiesEachFoundByName();
    void rejectsWhatIsNoBag_data();
    void rejectsWhatIsNoBag();
};

void tst_CalibrationBag::contentsBytes_data()
{
    QTest::addColumn<QStringList>("properties");
    QTest::addColumn<QByteArray>("expected");

    // An empty bag is only the header: the magic and a total length of 8.
    QTest::newRow("empty bag") << QStringList() << bytes({0x93, 0xB2, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00});
    // hash("name1") = 0xB2EC90B0; one record, so the distance is 8 - 8 = 0.
    QTest::newRow("Name1 = \"0\"") << QStringList{"Name1", "0"}
                                   << bytes({0x93, 0xB2, 0x00, 0x00, 0x24, 0x00, 0x00, 0x00, // magic, 36
                                             0x08, 0x00, 0x05, 0x00, 0xB0, 0x90, 0xEC, 0xB2, // text, 5, hash
                                             0x00, 0x00, 0x00, 0x00,                         // distance 0
                                             0x6E, 0x00, 0x61, 0x00, 0x6D, 0x00, 0x65, 0x00, // "name1"
                                             0x31, 0x00,                                     //
                                             0x01, 0x00, 0x00, 0x00, 0x30, 0x00});           // 1, "0"
    // hash("unit") = 0xB80D1AF5; the first record is 32 bytes with its padding, the last points
    // back to offset 8: 8 - 40 = -32.
    QTest::newRow("Name1 = \"-3\", Unit = \"mm\"")
        << QStringList{"Name1", "-3", "Unit", "mm"}
        << bytes({0x93, 0xB2, 0x00, 0x00, 0x44, 0x00, 0x00, 0x00,             // magic, 68
                  0x08, 0x00, 0x05, 0x00, 0xB0, 0x90, 0xEC, 0xB2,             // text, 5, hash
                  0x20, 0x00, 0x00, 0x00,                                     // distance 32
                  0x6E, 0x00, 0x61, 0x00, 0x6D, 0x00, 0x65, 0x00, 0x31, 0x00, // "name1"
                  0x02, 0x00, 0x00, 0x00, 0x2D, 0x00, 0x33, 0x00, 0x00, 0x00, // 2, "-3", padding
                  0x08, 0x00, 0x04, 0x00, 0xF5, 0x1A, 0x0D, 0xB8,             // text, 4, hash
                  0xE0, 0xFF, 0xFF, 0xFF,                                     // distance -32
                  0x75, 0x00, 0x6E, 0x00, 0x69, 0x00, 0x74, 0x00,             // "unit"
                  0x02, 0x00, 0x00, 0x00, 0x6D, 0x00, 0x6D, 0x00});           // 2, "mm"
}

void tst_CalibrationBag::contentsBytes()
{
    QFETCH(QStringList, properties);
    QFETCH(QByteArray, expected);

    // Comparing hex text with spaces shows the differing byte when the test fails.
    QCOMPARE(bagWith(properties).contents().toHex(' '), expected.toHex(' '));
}

void tst_CalibrationBag::readsBackWhatItWrote_data()
{
    QTest::addColumn<QStringList>("properties");

    QTest::newRow("offset 10") << QStringList{"Name1", "10"};
    QTest::newRow("empty text") << QStringList{"Name1", ""};
    QTest::newRow("odd length needing padding") << QStringList{"Name1", "abc"};
    QTest::newRow("non-ASCII text") << QStringList{"Name1", QString::fromUtf8("Grüße €")};
    // One code point outside the BMP is a surrogate pair, so the text is two UTF-16 units.
    QTest::newRow("outside the BMP") << QStringList{"Name1", QString::fromUtf8("\xF0\x9D\x84\x9E")};
    QTest::newRow("two properties") << QStringList{"Name1", "-3", "Unit", "mm"};
    QTest::newRow("three properties") << QStringList{"A", "1", "Name1", "-7", "Long name", QString(300, 'x')};
    // The boundaries of a record's fields: nothing between them and the record's end.
    QTest::newRow("text length reaching the record's end") << QStringList{"Unit", ""};
    // The text "0" lies at bytes 34 and 35, the last of the 36-byte bag.
    QTest::newRow("text reaching the record's end") << QStringList{"Name1", "0"};
}

void tst_CalibrationBag::readsBackWhatItWrote()
{
    QFETCH(QStringList, properties);
    const QByteArray contents = bagWith(properties).contents();

    CalibrationBag bag;
    const forms::Result<> read = bag.setContents(contents);
    QVERIFY2(read, qPrintable(read.error()));
    for (qsizetype i = 0; i + 1 < properties.size(); i += 2)
        QCOMPARE(bag.readProperty(properties.at(i)), properties.at(i + 1));
    // Writing out what was read must give back the same bytes, padding and record order included.
    QCOMPARE(bag.contents(), contents);
}

void tst_CalibrationBag::namesMatchWithoutCase_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("name");
    QTest::addColumn<std::optional<QString>>("expected");

    const QByteArray written = contentsWith("5");
    QByteArray upperCase = written;
    // Only the name's bytes change; the hash at byte 12 stays that of "name1", so the reader has
    // to match the stored name without regard to case. The count 10 is needed because the literal
    // holds zero bytes.
    upperCase.replace(nameAt, 10,
                      QByteArray("N\0A\0M\0E\0"
                                 "1\0",
                                 10));

    QTest::newRow("written name, read as Name1") << written << "Name1" << std::optional<QString>("5");
    QTest::newRow("written name, read as NAME1") << written << "NAME1" << std::optional<QString>("5");
    QTest::newRow("upper-case name in the bytes") << upperCase << "name1" << std::optional<QString>("5");
    // A name that is not in the bag reads as std::nullopt, not as an empty text.
    QTest::newRow("another name") << written << "Name2" << std::optional<QString>();
}

void tst_CalibrationBag::namesMatchWithoutCase()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, name);
    QFETCH(std::optional<QString>, expected);

    CalibrationBag bag;
    QVERIFY(bag.setContents(contents));
    QCOMPARE(bag.readProperty(name), expected);
}

void tst_CalibrationBag::writingANameAgainReplacesItsValue()
{
    CalibrationBag bag;
    bag.writeProperty("Name1", "1");
    bag.writeProperty("NAME1", "2");

    QCOMPARE(bag.readProperty(u"name1"), "2");
    // Equal to a bag written once with "2": the second write adds no record, and the name keeps
    // the lower-cased form it was stored in.
    QCOMPARE(bag.contents(), contentsWith("2"));
}

void tst_CalibrationBag::acceptsTextLengthCountedInBytes_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("offset 0") << "0";
    QTest::newRow("offset 10") << "10";
    QTest::newRow("offset -10") << "-10";
    QTest::newRow("non-ASCII text") << QString::fromUtf8("Grüße");
}

void tst_CalibrationBag::acceptsTextLengthCountedInBytes()
{
    QFETCH(QString, text);
    // Puts the length in bytes, twice the UTF-16 units, where the writer put units: "10" has its 2
    // replaced by 4. The reader must still return the whole text.
    const QByteArray inBytes = patched(contentsWith(text), textLengthAt, quint32(2 * text.size()));

    CalibrationBag bag;
    const forms::Result<> read = bag.setContents(inBytes);
    QVERIFY2(read, qPrintable(read.error()));
    QCOMPARE(bag.readProperty(u"Name1"), text);
}

void tst_CalibrationBag::manyPropertiesEachFoundByName()
{
    // Names that differ only in case are one name; every other name is its own.
    CalibrationBag bag;
    // 3000 distinct names, half of them then rewritten in upper case with a new value.
    for (int i = 0; i < 3000; ++i)
        bag.writeProperty(QStringLiteral("Offset%1").arg(i), QString::number(i));
    for (int i = 0; i < 3000; i += 2)
        bag.writeProperty(QStringLiteral("OFFSET%1").arg(i), QStringLiteral("even"));

    CalibrationBag read;
    QVERIFY(read.setContents(bag.contents()));
    for (int i = 0; i < 3000; ++i) {
        const QString expected = i % 2 == 0 ? QStringLiteral("even") : QString::number(i);
        QCOMPARE(read.readProperty(QStringLiteral("offset%1").arg(i)), expected);
    }
    // One past the last written name is absent.
    QCOMPARE(read.readProperty(u"Offset3000"), std::nullopt);
    QCOMPARE(read.contents(), bag.contents());
}

void tst_CalibrationBag::rejectsWhatIsNoBag_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("reason");

    const QByteArray zero = contentsWith("0");
    const QByteArray two = bagWith({"Name1", "-3", "Unit", "mm"}).contents();
    // The second record starts at byte 40; its distance lies 8 bytes into it.
    constexpr qsizetype secondDistanceAt = 40 + 8;

    QTest::newRow("no bytes") << QByteArray() << "no property bag";
    // Seven bytes, one short of the 8-byte header.
    QTest::newRow("shorter than the bag's header") << zero.left(7) << "no property bag";
    QTest::newRow("wrong magic") << patched(zero, 0, quint8(0x94)) << "no property bag";
    QTest::newRow("total length beyond the bytes")
        << patched(zero, 4, quint32(37)) << "claims 37 bytes but holds 36";
    // A total below 8 cannot even hold the header.
    QTest::newRow("total length below the bag's header") << patched(zero, 4, quint32(4)) << "claims 4 bytes";
    // The first 16 bytes, with the total set to 16, leave 8 bytes of a record whose header needs
    // 12.
    QTest::newRow("record header cut off")
        << patched(zero.left(16), 4, quint32(16)) << "record is cut off at byte 8";
    // 20 units are 40 bytes from byte 20, far past the record's end at 36.
    QTest::newRow("name longer than its record")
        << patched(zero, nameLengthAt, quint16(20)) << "name at byte 8 runs past its record";
    // 8 + 28 = 36 is the bag's end, where no record can start.
    QTest::newRow("next record at the bag's end")
        << patched(zero, distanceAt, quint32(28)) << "record at byte 8 points outside the bag";
    // 40 - 36 = 4 lands inside the bag's header.
    QTest::newRow("next record pointing backwards")
        << patched(two, secondDistanceAt, quint32(-36)) << "record at byte 40 points outside the bag";
    // With distance 0 the first record counts as the last and runs to the bag's end at 68, which
    // its text of 2 units does not fill.
    QTest::newRow("first of two records claiming to be the last")
        << patched(two, distanceAt, quint32(0)) << "\"name1\" does not fit its record";
    QTest::newRow("text length too long")
        << patched(zero, textLengthAt, quint32(1000)) << "\"name1\" does not fit its record";
    QTest::newRow("text length too short")
        << patched(contentsWith("-10"), textLengthAt, quint32(1)) << "\"name1\" does not fit its record";
    // Twice 0xFFFFFFFF does not fit in 32 bits; the bag must still be refused with the same
    // reason.
    QTest::newRow("text length 0xFFFFFFFF")
        << patched(zero, textLengthAt, quint32(0xFFFFFFFF)) << "\"name1\" does not fit its record";
    // "unit" = "ab" fills its record to the end; one unit more fits neither as units nor as bytes.
    QTest::newRow("text one unit past the record's end")
        << patched(bagWith({"Unit", "ab"}).contents(), 28, quint32(3)) << "\"unit\" does not fit its record";
    // A type other than 8 is not a text.
    QTest::newRow("value that is no text")
        << patched(zero, typeAt, quint16(3)) << "\"name1\" holds a value of type 3, not a text";

    // The name and the text's 4-byte length lie inside the record. A record of the 4-unit name
    // "unit" is 32 bytes with its empty text, the name ending at byte 28; cut at 28 + gap, the
    // record leaves no room for the length after the name. In the last record the bag ends
    // there too, so a reader that looked would read past the bytes.
    const QByteArray unit = bagWith({"Unit", ""}).contents();
    // Gap 0 leaves none of the text length's four bytes, gap 3 leaves three, and the total is cut
    // to match.
    for (int gap = 0; gap <= 3; ++gap) {
        QTest::addRow("last record: name ending %d bytes before its end", gap)
            << patched(unit.left(28 + gap), 4, quint32(28 + gap)) << "name at byte 8 runs past its record";
    }
    const QByteArray unitThenName1 = bagWith({"Unit", "", "Name1", "0"}).contents();
    // The distance 20 + gap ends the first record at byte 28 + gap, the same squeeze, but with the
    // second record's bytes after it, so they lie outside the record rather than outside the bag.
    for (int gap = 0; gap <= 3; ++gap) {
        QTest::addRow("first of two records: name ending %d bytes before its end", gap)
            << patched(unitThenName1, distanceAt, quint32(20 + gap)) << "name at byte 8 runs past its record";
    }

    // 65535 units of U+0130, each of which lower-cases to two units: no bag could write it back.
    QByteArray longName = bagWith({QString(0xFFFF, 'I'), ""}).contents();
    // Writes U+0130 as its little-endian bytes over each stored "i". The name length stays 65535,
    // the largest a 16-bit field holds, and lower-casing doubles it past that.
    longName.replace(nameAt, 2 * 0xFFFF, QByteArray("\x30\x01", 2).repeated(0xFFFF));
    QTest::newRow("name too long once lower-cased") << longName << "name at byte 8 is too long";
}

void tst_CalibrationBag::rejectsWhatIsNoBag()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    // Exactly the bytes given, with nothing after them, so that a read past them shows under
    // the address sanitizer.
    const auto exact = std::make_unique<char[]>(std::size_t(contents.size()));
    std::copy(contents.cbegin(), contents.cend(), exact.get());

    CalibrationBag bag;
    // A property written beforehand must survive the failed read unchanged.
    bag.writeProperty("Name1", "7");
    const forms::Result<> read = bag.setContents(QByteArrayView(exact.get(), contents.size()));
    QVERIFY(!read);
    // Only a part of the message has to match; on failure the whole message is printed.
    QVERIFY2(read.error().contains(reason), qPrintable(read.error()));
    QCOMPARE(bag.readProperty(u"Name1"), "7");
}

// No QApplication is created, as nothing here needs widgets.
QTEST_GUILESS_MAIN(tst_CalibrationBag)
#include "tst_calibration_bag.moc"
