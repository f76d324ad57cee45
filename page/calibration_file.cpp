#include "page/calibration_file.h"

#include "page/calibration_bag.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace calibration {
namespace {

// VT_ARRAY | VT_UI1: the header of a one-dimensional array of bytes.
constexpr quint16 byteArrayType = 0x2011;
// How much of a longer file's tail a save carries over at a time.
constexpr qint64 tailChunk = 64 * 1024;

forms::Failure failure(QLatin1StringView action, const QString &path, const QString &reason)
{
    return {QStringLiteral("Cannot %1 \"%2\": %3").arg(action, QDir::toNativeSeparators(path), reason)};
}

// Why something that is no regular file is neither read nor written.
QString notRegular(const struct stat &status)
{
    return S_ISDIR(status.st_mode) ? qt_error_string(EISDIR) : QStringLiteral("not a regular file");
}

// Opens the file for reading when the name stands for a regular file. The name is looked at
// first, so that no device is ever opened; the file is opened without waiting, as a pipe with
// no writer would hold the program until one came; and the opened file is looked at again, in
// case the name changed in between.
forms::Result<> openRegular(QFile &file, const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat status;
    if (::stat(name.constData(), &status) != 0)
        return forms::Failure{qt_error_string(errno)};
    if (!S_ISREG(status.st_mode))
        return forms::Failure{notRegular(status)};
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return forms::Failure{qt_error_string(errno)};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const QString reason = S_ISREG(status.st_mode) ? qt_error_string(errno) : notRegular(status);
        ::close(fd);
        return forms::Failure{reason};
    }
    // Unbuffered, so that nothing is read ahead of what the header allows.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return forms::Failure{file.errorString()};
    }
    return {};
}

// Copies the bytes of `from` beyond its first `start` bytes onto the end of `to`.
forms::Result<> copyTail(QFile &from, qint64 start, QIODevice &to)
{
    if (from.size() <= start)
        return {};
    if (!from.seek(start))
        return forms::Failure{from.errorString()};
    for (;;) {
        const QByteArray chunk = from.read(tailChunk);
        if (chunk.isEmpty())
            break;
        if (to.write(chunk) != chunk.size())
            return forms::Failure{to.errorString()};
    }
    if (from.error() != QFileDevice::NoError)
        return forms::Failure{from.errorString()};
    return {};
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
    bytes.reserve(kHeaderSize + contents.size());
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << byteArrayType << quint16(1) << quint32(contents.size()) << qint32(0);
    bytes.append(contents);
    return bytes;
}

forms::Result<> saveFile(const QString &path, const QString &text)
{
    const auto fail = [&path](const QString &reason) { return failure("save"_L1, path, reason); };
    const QByteArray bytes = encodeFile(text);
    if (bytes.isEmpty() || bytes.size() > kMaxDataSize)
        return fail(QStringLiteral("the text is too long for a calibration file"));

    // A file already there must be a regular one; its bytes beyond the new end go into the new file.
    QFile old;
    if (QFileInfo::exists(path)) {
        if (forms::Result<> opened = openRegular(old, path); !opened)
            return fail(opened.error());
    }
    // Until commit() the new bytes lie in a file of their own beside the old one; any failure
    // before then drops that file and leaves the old one as it stood. Unbuffered, so that every
    // write that fails says so at once: QSaveFile (Qt 6.4) commits even after its own buffer
    // failed to reach a full disk.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(file.errorString());
    if (file.write(bytes) != bytes.size())
        return fail(file.errorString());
    if (old.isOpen()) {
        if (forms::Result<> copied = copyTail(old, bytes.size(), file); !copied)
            return fail(copied.error());
    }
    // Some file systems find that they are full only when the data goes to disk, and commit()
    // ignores a failed sync.
    if (::fdatasync(file.handle()) != 0)
        return fail(qt_error_string(errno));
    if (!file.commit())
        return fail(file.errorString());
    return {};
}

forms::Result<QString> openFile(const QString &path)
{
    QFile file;
    forms::Result<> opened = openRegular(file, path);
    if (!opened)
        return failure("open"_L1, path, opened.error());
    forms::Result<QString> text = readFile(file);
    if (!text)
        return failure("open"_L1, path, text.error());
    return text;
}

forms::Result<QString> readFile(QIODevice &device)
{
    const auto fail = [](const QString &reason) { return forms::Failure{reason}; };
    // Only a device that knows its size can bound the lengths it announces.
    if (device.isSequential())
        return fail(QStringLiteral("not a regular file"));
    const qint64 available = qMax<qint64>(0, device.size() - device.pos());
    const QByteArray header = device.read(qMin(kHeaderSize, available));
    if (header.size() < kHeaderSize)
        return fail(QStringLiteral("%1 bytes are too short for a calibration file").arg(header.size()));

    const char *at = header.constData();
    const quint16 type = qFromLittleEndian<quint16>(at);
    const quint16 dimensions = qFromLittleEndian<quint16>(at + 2);
    const qint64 count = qFromLittleEndian<quint32>(at + 4);
    const qint32 lowerBound = qFromLittleEndian<qint32>(at + 8);
    if (type != byteArrayType || dimensions != 1 || lowerBound != 0)
        return fail(QStringLiteral("not a calibration file"));
    if (count > kMaxDataSize - kHeaderSize) {
        return fail(
            QStringLiteral("the header announces %1 bytes, more than the %2 a calibration file may hold")
                .arg(count)
                .arg(kMaxDataSize - kHeaderSize));
    }
    if (count > available - kHeaderSize) {
        return fail(QStringLiteral("the header announces %1 bytes but only %2 follow")
                        .arg(count)
                        .arg(available - kHeaderSize));
    }

    // The bag's own header first: bytes that are no bag are refused before the rest is read.
    QByteArray contents = device.read(qMin(count, CalibrationBag::kHeaderSize));
    if (forms::Result<> bag = CalibrationBag::checkHeader(contents, count); !bag)
        return fail(bag.error());
    const qint64 headRead = contents.size();
    contents.resize(count);
    const qint64 rest = device.read(contents.data() + headRead, count - headRead);
    if (rest != count - headRead)
        return fail(QStringLiteral("the file ended early"));

    CalibrationBag bag;
    if (forms::Result<> read = bag.setContents(contents); !read)
        return fail(read.error());
    std::optional<QString> text = bag.readProperty(propertyName);
    if (!text)
        return fail(QStringLiteral("the property bag holds no \"%1\"").arg(propertyName));
    return std::move(*text);
}

} // namespace calibration
