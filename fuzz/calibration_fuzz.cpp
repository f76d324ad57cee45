// Arbitrary bytes through the calibration reader, the way a chosen file reaches it.
#include "page/calibration_bag.h"
#include "page/calibration_file.h"

#include <QBuffer>

#include <cstdint>
#include <cstdlib>

namespace {

forms::Result<QString> readBytes(const QByteArray &bytes)
{
    QBuffer file;
    file.setData(bytes);
    file.open(QIODevice::ReadOnly);
    return calibration::readFile(file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    // Every refusal says why; every text read back survives a save and a second read.
    const forms::Result<QString> text = readBytes(bytes);
    if (!text && text.error().isEmpty())
        std::abort();
    if (text) {
        const forms::Result<QString> again = readBytes(calibration::encodeFile(*text));
        if (!again || *again != *text)
            std::abort();
    }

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
