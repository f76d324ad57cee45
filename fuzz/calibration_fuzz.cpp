// Arbitrary bytes through the calibration reader, the way a chosen file reaches it.
#include "page/calibration_bag.h"
#include "page/calibration_file.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

std::optional<QString> readBytes(const QByteArray &bytes, QString *error = nullptr)
{
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    return calibration::readFile(file, error);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    // Every refusal says why; every text read back survives a save and a second read.
    QString error;
    const std::optional<QString> text = readBytes(bytes, &error);
    if (!text && error.isEmpty())
        std::abort();
    if (text && readBytes(calibration::encodeFile(*text)) != text)
        std::abort();

    // The bag on its own, without the file header in the way: what it accepts it writes back
    // in a form that reads the same.
    CalibrationBag bag;
    if (bag.setContents(bytes)) {
        const QByteArray contents = bag.contents();
        CalibrationBag again;
        if (!again.setContents(contents) || again.contents() != contents)
            std::abort();
    }
    return 0;
}
