#pragma once

#include "forms/result.h"

#include <QByteArray>
#include <QString>

class QIODevice;

// A calibration file keeps one offset text as the property "Name1" of a CalibrationBag, written
// as one byte-array variant, all numbers little-endian:
//    0  2  variant type 0x2011 (an array of unsigned bytes)
//    2  2  number of dimensions, 1
//    4  4  number of bytes N in the array
//    8  4  lower bound, 0
//   12  N  the bag's contents
// Whatever follows those 12 + N bytes is not part of the file's data: a save keeps it, a read
// never looks at it. A calibration file holds a few dozen bytes; 12 + N may be at most
// kMaxDataSize (1 MiB), and nothing beyond that is read or written.
//
// Only regular files are read or written: a pipe, a device or a folder fails at once, without
// waiting for another process.
namespace calibration {

inline constexpr QStringView propertyName = u"Name1";
inline constexpr qint64 kHeaderSize = 12;
inline constexpr qint64 kMaxDataSize = 1024 * 1024;

// The 12 + N bytes that a save writes for this text (empty for a text of more than 4 GiB).
QByteArray encodeFile(const QString &text);

// Writes the text from the file's first byte, creating the file when it is missing; the bytes
// of a longer file beyond the new end stay as they were. The new contents are written beside
// the file and renamed over it, so a save that fails leaves the file as it stood. The reason of
// a failure names the file.
forms::Result<> saveFile(const QString &path, const QString &text);

// Reads the text under "Name1" from the file without ever creating it. The reason of a
// failure names the file.
forms::Result<QString> openFile(const QString &path);

// The reader behind openFile(), from the device's current position. Checks the header and the
// bag's first bytes before it reads the rest, and never reads or allocates more than the
// device holds or kMaxDataSize, whatever the lengths in the data say.
forms::Result<QString> readFile(QIODevice &device);

} // namespace calibration
