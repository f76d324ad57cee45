#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

class QIODevice;

// A calibration file keeps one offset text as the property "Name1" of a CalibrationBag, written
// as one byte-array variant: a 12-byte header (variant type 0x2011, one dimension, the number
// of bytes N, lower bound 0, all little-endian), then the N bytes of the bag's contents.
// Whatever follows those 12 + N bytes is not part of the file's data.
namespace calibration {

inline constexpr QStringView propertyName = u"Name1";

// The 12 + N bytes that a save writes for this text.
QByteArray encodeFile(const QString &text);

// Writes the text from the file's first byte, creating the file when it is missing and leaving
// the rest of a longer file as it stands. On failure returns false, and *errorMessage names
// the file and the reason.
bool saveFile(const QString &path, const QString &text, QString *errorMessage = nullptr);

// Reads the text under "Name1" from the file without ever creating it. On failure returns
// nothing, and *errorMessage names the file and the reason.
std::optional<QString> openFile(const QString &path, QString *errorMessage = nullptr);

// The reader behind openFile(), from the device's current position. Never reads or allocates
// more than the device holds, whatever the lengths in the data say. *error gets the reason.
std::optional<QString> readFile(QIODevice &device, QString *error = nullptr);

} // namespace calibration
