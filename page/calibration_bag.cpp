#include "page/calibration_bag.h"

#include <QDataStream>
#include <QIODevice>
#include <QtEndian>

// The bag's contents, all numbers little-endian, offsets from the bag's first byte:
//    0  4  93 B2 00 00
//    4  4  the bag's total length, these 8 bytes included
//    8     one record per property, each on a 4-byte boundary:
//            +0  2  value type (8: text)
//            +2  2  name length in UTF-16 units
//            +4  4  hash of the lower-cased name: from 0, per unit rotate left 13 and XOR the unit
//            +8  4  distance from this record's start to the next record's start; the last
//                   record points back to offset 8 (so 0 in a one-property bag)
//           +12     the lower-cased name in UTF-16LE, then 4 bytes the text's length in UTF-16
//                   units, the text in UTF-16LE, zero bytes to the next 4-byte boundary
// The program writes this layout and reads it back. The reader holds to the frame (magic, total length,
// records tiling the bag exactly), ignores the hash, and also takes a text length counted in bytes when only
// that reading fits the record, as some writers count so. It reads each record once and looks each name up in
// a hash, so its time grows with the bag's length and nothing else.

namespace {

constexpr quint32 bagMagic = 0xB293;
constexpr qint64 bagHeaderSize = CalibrationBag::kHeaderSize;
constexpr qint64 recordHeaderSize = 12;
constexpr quint16 textType = 8;

constexpr qint64 alignedTo4(qint64 n)
{
    return (n + 3) & ~qint64(3);
}

// The end of a record's text, before padding, for a record starting at 0.
constexpr qint64 textEnd(qint64 nameUnits, qint64 textBytes)
{
    return recordHeaderSize + 2 * nameUnits + 4 + textBytes;
}

quint32 nameHash(QStringView lowerName)
{
    quint32 hash = 0;
    for (QChar unit : lowerName)
        hash = ((hash << 13) | (hash >> 19)) ^ unit.unicode();
    return hash;
}

void writeUtf16(QDataStream &out, QStringView text)
{
    for (QChar unit : text)
        out << quint16(unit.unicode());
}

QString readUtf16(const char *at, qint64 units)
{
    QString text(units, Qt::Uninitialized);
    qFromLittleEndian<quint16>(at, units, text.data());
    return text;
}

quint16 read16(const char *at)
{
    return qFromLittleEndian<quint16>(at);
}

quint32 read32(const char *at)
{
    return qFromLittleEndian<quint32>(at);
}

forms::Failure fail(const QString &reason)
{
    return forms::Failure{reason};
}

// The key a name is found under: case-folded, as a comparison without regard to case sees it.
// A name that folding leaves as it is (every lower-cased ASCII name) costs no copy.
QString lookupKey(const QString &name)
{
    return name.toCaseFolded();
}

} // namespace

void CalibrationBag::writeProperty(const QString &name, const QString &value)
{
    writeLowered(name.toLower(), value);
}

void CalibrationBag::writeLowered(QString lowerName, const QString &value)
{
    Q_ASSERT(lowerName.size() <= 0xFFFF);
    QString key = lookupKey(lowerName);
    if (const auto found = index_.constFind(key); found != index_.cend()) {
        properties_[*found].value = value;
        return;
    }
    index_.insert(std::move(key), properties_.size());
    properties_.append({std::move(lowerName), value});
}

std::optional<QString> CalibrationBag::readProperty(QStringView name) const
{
    const qsizetype index = index_.value(lookupKey(name.toString()), -1);
    if (index < 0)
        return std::nullopt;
    return properties_.at(index).value;
}

QByteArray CalibrationBag::contents() const
{
    QList<qint64> sizes;
    qint64 total = bagHeaderSize;
    for (const Property &property : properties_) {
        sizes.append(alignedTo4(textEnd(property.name.size(), 2 * property.value.size())));
        total += sizes.last();
    }

    QByteArray bytes;
    bytes.reserve(total);
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << bagMagic << quint32(total);
    qint64 start = bagHeaderSize;
    for (qsizetype i = 0; i < properties_.size(); ++i) {
        const QString &name = properties_.at(i).name;
        const QString &text = properties_.at(i).value;
        const qint64 next = i + 1 < properties_.size() ? start + sizes.at(i) : bagHeaderSize;
        out << textType << quint16(name.size()) << nameHash(name) << quint32(next - start);
        writeUtf16(out, name);
        out << quint32(text.size());
        writeUtf16(out, text);
        const qint64 padding = sizes.at(i) - textEnd(name.size(), 2 * text.size());
        out.writeRawData("\0\0\0", int(padding));
        start += sizes.at(i);
    }
    return bytes;
}

forms::Result<> CalibrationBag::checkHeader(QByteArrayView head, qint64 size)
{
    if (head.size() < bagHeaderSize || read32(head.data()) != bagMagic)
        return fail(QStringLiteral("the bytes are no property bag"));
    const qint64 total = read32(head.data() + 4);
    if (total < bagHeaderSize || total > size)
        return fail(QStringLiteral("the property bag claims %1 bytes but holds %2").arg(total).arg(size));
    return {};
}

forms::Result<> CalibrationBag::setContents(QByteArrayView bytes)
{
    if (forms::Result<> header = checkHeader(bytes, bytes.size()); !header)
        return header;
    const char *data = bytes.data();
    const qint64 total = read32(data + 4);

    CalibrationBag read;
    for (qint64 start = bagHeaderSize; start < total;) {
        if (start + recordHeaderSize > total)
            return fail(QStringLiteral("a property record is cut off at byte %1").arg(start));
        const quint16 type = read16(data + start);
        const qint64 nameUnits = read16(data + start + 2);
        const qint64 next = start + qint32(read32(data + start + 8));
        const bool last = next == bagHeaderSize;
        if (!last && (next <= start || next >= total))
            return fail(QStringLiteral("the property record at byte %1 points outside the bag").arg(start));
        const qint64 end = last ? total : next;
        const qint64 nameAt = start + recordHeaderSize;
        const qint64 lengthAt = nameAt + 2 * nameUnits;
        // The name and the text's 4-byte length both lie inside the record.
        if (lengthAt + 4 > end)
            return fail(QStringLiteral("the property name at byte %1 runs past its record").arg(start));

        const QString name = readUtf16(data + nameAt, nameUnits);
        QString lowerName = name.toLower();
        // Lower-casing can lengthen a name past what its 16-bit length could write back.
        if (lowerName.size() > 0xFFFF)
            return fail(QStringLiteral("a property name at byte %1 is too long").arg(start));
        if (type != textType) {
            return fail(QStringLiteral("the property \"%1\" holds a value of type %2, not a text")
                            .arg(name)
                            .arg(type));
        }
        const qint64 textAt = lengthAt + 4;
        const qint64 length = read32(data + lengthAt);
        qint64 textBytes = 2 * length;
        if (alignedTo4(textAt + textBytes) != end) {
            textBytes = length;
            if (length % 2 != 0 || alignedTo4(textAt + textBytes) != end)
                return fail(
                    QStringLiteral("the text of the property \"%1\" does not fit its record").arg(name));
        }
        read.writeLowered(std::move(lowerName), readUtf16(data + textAt, textBytes / 2));
        if (last)
            break;
        start = next;
    }
    *this = std::move(read);
    return {};
}
