// Reading calibration files: a file of nearly 1 MiB made of many short records, read whole, and a
// 2 GB sparse file whose header announces all of it, refused. Each against its floor in the
// same run, interleaved: the first against reading the same file's bytes with QFile::readAll,
// the second against opening that file and reading its 12-byte header.
// Run by hand: bench_calibration_read [iterations]
#include "page/calibration_bag.h"
#include "page/calibration_file.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <vector>

namespace {

// A calibration file of header and bag: the byte-array header over the bag's contents.
QByteArray withHeader(const QByteArray &contents, quint32 count)
{
    QByteArray header(calibration::kHeaderSize, '\0');
    qToLittleEndian(quint16(0x2011), header.data());
    qToLittleEndian(quint16(1), header.data() + 2);
    qToLittleEndian(count, header.data() + 4);
    return header + contents;
}

// As many empty texts under names of three units as fit beside "Name1" in a calibration file:
// records of 24 bytes, 43,688 of them.
QByteArray manyShortRecords()
{
    CalibrationBag bag;
    constexpr int records = (calibration::kMaxDataSize - calibration::kHeaderSize - 8 - 32) / 24;
    for (int i = 0; i < records; ++i)
        bag.writeProperty(QString::number(i, 36).rightJustified(3, u'0'), QString());
    bag.writeProperty(QStringLiteral("Name1"), QStringLiteral("-7"));
    const QByteArray contents = bag.contents();
    return withHeader(contents, quint32(contents.size()));
}

bool write(const QString &path, const QByteArray &bytes, qint64 size)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.resize(size);
}

struct Spread
{
    double median;
    double low;  // 10th percentile
    double high; // 90th percentile
};

Spread spreadOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    const auto at = [&ms](double q) { return ms[std::size_t(q * double(ms.size() - 1) + 0.5)]; };
    return {at(0.5), at(0.1), at(0.9)};
}

double millisecondsOf(const std::function<bool()> &work, bool &ok)
{
    QElapsedTimer clock;
    clock.start();
    ok = work() && ok;
    return double(clock.nsecsElapsed()) / 1e6;
}

// Runs the program's side and the floor in turn, `iterations` times each, and prints both.
bool compare(const char *what, int iterations, const std::function<bool()> &program,
             const std::function<bool()> &floor)
{
    std::vector<double> programMs, floorMs;
    bool ok = true;
    for (int i = 0; i < iterations; ++i) {
        programMs.push_back(millisecondsOf(program, ok));
        floorMs.push_back(millisecondsOf(floor, ok));
    }
    const Spread p = spreadOf(programMs), f = spreadOf(floorMs);
    std::printf("%-34s program %8.3f ms (%.3f-%.3f) | floor %8.3f ms (%.3f-%.3f) | ratio %.2f\n", what,
                p.median, p.low, p.high, f.median, f.low, f.high, p.median / f.median);
    return ok;
}

long peakResidentKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication qapp(argc, argv);
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    // The refusal first, so that the peak memory it leaves is its own.
    const QString sparse = dir.filePath(QStringLiteral("sparse.cal"));
    constexpr qint64 sparseSize = qint64(2) << 30;
    const QByteArray sparseHead = withHeader(CalibrationBag().contents(), quint32(sparseSize - 12));
    if (!write(sparse, sparseHead, sparseSize)) {
        std::fprintf(stderr, "cannot write a sparse file in %s\n", qPrintable(dir.path()));
        return 1;
    }
    std::printf("iterations: %d\n", iterations);
    const long before = peakResidentKiB();
    const bool refused = compare(
        "2 GB sparse file, refused:", iterations, [&] { return !calibration::openFile(sparse); },
        [&] {
            QFile file(sparse);
            return file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
                   file.read(calibration::kHeaderSize).size() == calibration::kHeaderSize;
        });
    std::printf("peak resident memory: %ld KiB before the refusals, %ld KiB after\n", before,
                peakResidentKiB());

    const QString many = dir.filePath(QStringLiteral("many.cal"));
    const QByteArray manyBytes = manyShortRecords();
    if (!write(many, manyBytes, manyBytes.size())) {
        std::fprintf(stderr, "cannot write a file in %s\n", qPrintable(dir.path()));
        return 1;
    }
    const bool read = compare(
        "1 MiB of short records, read:", iterations,
        [&] {
            const forms::Result<QString> text = calibration::openFile(many);
            return text && *text == QStringLiteral("-7");
        },
        [&] {
            QFile file(many);
            return file.open(QIODevice::ReadOnly) && file.readAll().size() == manyBytes.size();
        });
    std::printf("(%lld bytes, %lld records)\n", qint64(manyBytes.size()),
                qint64((manyBytes.size() - 52) / 24));
    if (!read || !refused) {
        std::fprintf(stderr, "a run did not give the expected result\n");
        return 1;
    }
    return 0;
}
