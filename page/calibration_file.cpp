#include "page/calibration_file.h"

#include "page/calibration_bag.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace calibration {
namespace {

// VT_ARRAY | VT_UI1: the header of a one-dimensional array of bytes.
constexpr quint16 byteArrayType = 0x2011;
constexpr qint64 headerSize = 12;

bool report(QString *message, QLatin1StringView action, const QString &path, const QString &reason)
{
    if (message) {
        *message = QStringLiteral("Cannot %1 \"%2\": %3").arg(action, QDir::toNativeSeparators(path), reason);
    }
    return false;
}

} // namespace

QByteArray encodeFile(const QString &text)
{
    CalibrationBag bag;
    bag.writeProperty(propertyName.toString(), text);
    const QByteArray contents = bag.contents();
    if (contents.size() > std::numeric_limits<quint32>::max())
        return {};

    QByteArray bytes;
    bytes.reserve(headerSize + contents.size());
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << byteArrayType << quint16(1) << quint32(contents.size()) << qint32(0);
    bytes.append(contents);
    return bytes;
}

bool saveFile(const QString &path, const QString &text, QString *errorMessage)
{
    const auto fail = [&](const QString &reason) { return report(errorMessage, "save"_L1, path, reason); };
    const QByteArray bytes = encodeFile(text);
    if (bytes.isEmpty())
        return fail(QStringLiteral("the text is too long for a calibration file"));

    QFile file(path);
    // Read-write opens without truncating: a save never shortens a longer file.
    if (!file.open(QIODevice::ReadWrite))
        return fail(file.errorString());
    // A full disk shows only when the buffered bytes reach it.
    if (file.write(bytes) != bytes.size() || !file.flush())
        return fail(file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError)
        return fail(file.errorString());
    return true;
}

std::optional<QString> openFile(const QString &path, QString *errorMessage)
{
    QFile file(path);
    QString reason;
    std::optional<QString> text;
    // Unbuffered, so that nothing is read ahead of what the header allows.
    if (file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        text = readFile(file, &reason);
    else
        reason = file.errorString();
    if (!text)
        report(errorMessage, "open"_L1, path, reason);
    return text;
}

std::optional<QString> readFile(QIODevice &device, QString *error)
{
    const auto fail = [error](const QString &reason) -> std::optional<QString> {
        if (error)
            *error = reason;
        return std::nullopt;
    };
    // Only a device that knows its size can bound the lengths it announces.
    if (device.isSequential())
        return fail(QStringLiteral("not a regular file"));
    const qint64 available = qMax<qint64>(0, device.size() - device.pos());
    const QByteArray header = device.read(qMin(headerSize, available));
    if (header.size() < headerSize) {
        return fail(QStringLiteral("%1 bytes are too short for a calibration file").arg(header.size()));
    }

    const char *at = header.constData();
    const quint16 type = qFromLittleEndian<quint16>(at);
    const quint16 dimensions = qFromLittleEndian<quint16>(at + 2);
    const quint32 count = qFromLittleEndian<quint32>(at + 4);
    const qint32 lowerBound = qFromLittleEndian<qint32>(at + 8);
    if (type != byteArrayType || dimensions != 1 || lowerBound != 0)
        return fail(QStringLiteral("not a calibration file"));
    if (count > available - headerSize) {
        return fail(QStringLiteral("the header announces %1 bytes but only %2 follow")
                        .arg(count)
                        .arg(available - headerSize));
    }
    const QByteArray contents = device.read(count);
    if (contents.size() != qint64(count))
        return fail(QStringLiteral("the file ended early"));

    CalibrationBag bag;
    QString reason;
    if (!bag.setContents(contents, &reason))
        return fail(reason);
    std::optional<QString> text = bag.readProperty(propertyName);
    if (!text)
        return fail(QStringLiteral("the property bag holds no \"%1\"").arg(propertyName));
    return text;
}

} // namespace calibration
