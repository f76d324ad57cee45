/*
 * Tests the calibration file writer and reader directly: saveFile, openFile, encodeFile and
 * readFile on a device. Test files are built by hand from a 12-byte header, whose count at offset
 * 4 announces how many bytes follow, and a property bag from CalibrationBag or bagOfShortRecords,
 * then patched field by field to make each bad case. RecordingDevice hands readFile a large,
 * mostly zero device and records how much it asks for and reads, so a test can hold the reader to
 * checking headers first. SmallDisk mounts a tiny tmpfs so a save meets a real full disk. init
 * gives each test a fresh folder, and many tests end by listing it to show nothing was created or
 * left behind.
 */
#include "page/calibration_bag.h"
#include "page/calibration_file.h"
#include "tst_calibration_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using calibration::kMaxDataSize;

namespace {

// Where the bag's fields lie in a file holding only "Name1": the bag starts after the 12-byte header.
constexpr qsizetype bagAt = 12;
// The bag's own total size lies at file offset 16 and the text's length at 42; the bad-file rows
// patch these.
constexpr qsizetype bagTotalAt = bagAt + 4;
constexpr qsizetype textLengthAt = bagAt + 30;
// A file holding "Name1" = a text of L units takes 46 + 2L bytes, rounded up to 4.
constexpr qsizetype longestTextThatFits = (kMaxDataSize - 46) / 2;

// The bytes CalibrationBag writes for one property, which a saved file must carry after its
// header.
QByteArray bagHolding(const QString &name, const QString &text)
{
    CalibrationBag bag;
    bag.writeProperty(name, text);
    return bag.contents();
}

// A file made by hand: the byte-array header announcing `count` bytes, then the given contents.
QByteArray withHeader(const QByteArray &contents, quint32 count)
{
    // Bytes 8 to 11 stay zero; saveWritesHeaderThenBag expects them so, and the "lower bound 1"
    // row sets them to 1 to be refused.
    QByteArray header(12, '\0');
    qToLittleEndian(quint16(0x2011), header.data());
    qToLittleEndian(quint16(1), header.data() + 2);
    qToLittleEndian(count, header.data() + 4);
    return header + contents;
}
QByteArray withHeader(const QByteArray &contents)
{
    // The count defaults to the bytes that follow; the two-argument form lets a row announce more
    // or fewer.
    return withHeader(contents, quint32(contents.size()));
}

template <typename T> QByteArray patched(QByteArray bytes, qsizetype at, T value)
{
    // Takes the bytes by value and writes the value little-endian at the offset, e.g.
    // patched(zero, 4, quint32(37)) on the 48-byte zero file announces 37 bytes where 36 follow.
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
}

// A bag of `count` short records, each an empty text under a name of three units, with "Name1"
// first holding "1" and "NAME1" last holding `last`, so the last write wins.
QByteArray bagOfShortRecords(int count, const QString &last)
{
    QByteArray records;
    const auto add = [&records](const QString &name, const QString &text, bool isLast) {
        // The record's offset within the bag, which begins with an 8-byte header.
        const qsizetype start = 8 + records.size();
        // Rounded up to 4: "Name1" with "1" takes 12+10+4+2 = 28 bytes, a three-unit name with an
        // empty text 22, rounded to 24, and "NAME1" with "-7" 30, rounded to 32.
        const qsizetype size = (12 + 2 * name.size() + 4 + 2 * text.size() + 3) & ~3;
        QByteArray record(size, '\0');
        qToLittleEndian(quint16(8), record.data());
        qToLittleEndian(quint16(name.size()), record.data() + 2);
        // Every record but the last holds its own size here, the step to the next record; the last
        // holds 8 - start, a negative step back to the first record at bag offset 8.
        qToLittleEndian(qint32(isLast ? 8 - start : size), record.data() + 8);
        // The name's UTF-16 units start at 12, followed by the text length and then the text's
        // units.
        qToLittleEndian<quint16>(name.utf16(), name.size(), record.data() + 12);
        qToLittleEndian(quint32(text.size()), record.data() + 12 + 2 * name.size());
        qToLittleEndian<quint16>(text.utf16(), text.size(), record.data() + 16 + 2 * name.size());
        records += record;
    };
    add(QStringLiteral("Name1"), QStringLiteral("1"), false);
    for (int i = 0; i < count; ++i)
        add(QString::number(i, 36).rightJustified(3, u'0'), QString(), false);
    add(QStringLiteral("NAME1"), last, true);
    QByteArray bag(8, '\0');
    qToLittleEndian(quint32(0xB293), bag.data());
    // The bag header: the tag at 0, then the total size counting its own 8 bytes.
    qToLittleEndian(quint32(8 + records.size()), bag.data() + 4);
    return bag + records;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file's type and permission bits, 0 when nothing stands under the name.
mode_t modeOf(const QString &path)
{
    struct stat status;
    // lstat, so a link reports itself and not its target.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode : 0;
}

QStringList entriesOf(const QString &dir)
{
    // Hidden and System let dotfiles and the pipe count as entries.
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
}

// A random-access device of `size` bytes that begin with `head` and are zero after it, as a
// sparse file is; it remembers what the reader asks of it, to hold the reader to the bytes
// that are there and to the order in which it checks them.
class RecordingDevice : public QIODevice
{
public:
    // A negative size means the head's own size; a larger size acts like zeros after the head, as
    // the holes of a sparse file read.
    explicit RecordingDevice(const QByteArray &head, qint64 size = -1)
        : head_(head), size_(size < 0 ? head.size() : size)
    {
    }

    // Not sequential, so size() is meaningful and the reader may seek.
    bool isSequential() const override { return false; }
    qint64 size() const override { return size_; }
    qint64 largestRead() const { return largestRead_; }
    qint64 bytesRead() const { return bytesRead_; }

protected:
    qint64 readData(char *into, qint64 maxSize) override
    {
        // The size asked for is recorded even when less is left, since the test judges what the
        // reader requests.
        largestRead_ = qMax(largestRead_, maxSize);
        // E.g. a 2 GiB device with a 12-byte head returns 8 zero bytes for 8 asked at position 12;
        // at or past the end it returns 0.
        const qint64 n = qBound<qint64>(0, size_ - pos(), maxSize);
        const QByteArray part = head_.mid(pos(), n);
        std::copy(part.cbegin(), part.cend(), into);
        // Whatever the head does not cover is filled with zeros up to n.
        std::fill(into + part.size(), into + n, '\0');
        bytesRead_ += n;
        return n;
    }
    // The device refuses every write.
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray head_;
    qint64 size_;
    qint64 largestRead_ = 0;
    qint64 bytesRead_ = 0;
};

// A tmpfs of 16 KiB mounted over a folder for one test, so that a disk really fills up. Only
// root may mount one; anyone else skips.
class SmallDisk
{
public:
    // The folder is kept encoded for the mount calls.
    explicit SmallDisk(const QString &dir) : dir_(QFile::encodeName(dir))
    {
        if (geteuid() != 0) {
            why_ = QStringLiteral("mounting a small tmpfs to fill needs root");
            return;
        }
        // nosuid and nodev, and 16 KiB in all.
        mounted_ = ::mount("tmpfs", dir_.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=16k") == 0;
        if (!mounted_)
            why_ = QStringLiteral("cannot mount a tmpfs: ") + qt_error_string(errno);
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(dir_.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;

    bool mounted() const { return mounted_; }
    QString whyNot() const { return why_; }

    // Writes a filler file until the disk refuses another byte.
    bool fill() const
    {
        QFile filler(QFile::decodeName(dir_) + QStringLiteral("/filler"));
        // Unbuffered, so each write reaches the file system and a full disk refuses it at once.
        if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(512, 'f');
        // 512-byte blocks until one fails, then single bytes to use up the last partly filled
        // block.
        while (filler.write(block) > 0) {
        }
        while (filler.write(block.left(1)) > 0) {
        }
        // True only if the last write ended in an error, which is the sign the disk is full.
        return filler.error() != QFileDevice::NoError;
    }

private:
    QByteArray dir_;
    bool mounted_ = false;
    QString why_;
};

} // namespace

class tst_CalibrationFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void saveWritesHeaderThenBag_data();
    void saveWritesHeaderThenBag();
    void savedTextReadsBack_data();
    void savedTextReadsBack();
    void saveOverLongerFileKeepsItsTail_data();
    void saveOverLongerFileKeepsItsTail();
    void saveKeepsWhatStandsUnderTheName();
    void saveHoldsToTheSizeCap_data();
    void saveHoldsToTheSizeCap();
    void readsABagOfManyShortRecords();
    void openRejectsBadFiles_data();
    void openRejectsBadFiles();
    void readerStaysWithinTheBytesThere_data();
    void readerStaysWithinTheBytesThere();
    void readerChecksHeadersBeforeReadingOn_data();
    void readerChecksHeadersBeforeReadingOn();
    void openRejectsAHugeSparseFile();
    void openFailsWithoutCreating_data();
    void openFailsWithoutCreating();
    void openRefusesWhatIsNoRegularFile_data();
    void openRefusesWhatIsNoRegularFile();
    void saveReportsFileAndReason_data();
    void saveReportsFileAndReason();
    void saveOnAFullDiskLeavesWhatWasThere_data();
    void saveOnAFullDiskLeavesWhatWasThere();

private:
    // New for each test in init, so each one starts from an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
};

void tst_CalibrationFile::init()
{
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
}

void tst_CalibrationFile::saveWritesHeaderThenBag_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("offset 0") << "0";
    QTest::newRow("offset -10") << "-10";
    QTest::newRow("empty text") << "";
    QTest::newRow("non-ASCII text") << QString::fromUtf8("Grüße €");
}

void tst_CalibrationFile::saveWritesHeaderThenBag()
{
    QFETCH(QString, text);
    const QString path = dir_->filePath("fresh.cal");

    const forms::Result<> saved = calibration::saveFile(path, text);
    QVERIFY2(saved, qPrintable(saved.error()));

    const QByteArray bytes = readAll(path);
    // At least a whole header before the count is read.
    QVERIFY(bytes.size() >= 12);
    const quint32 count = qFromLittleEndian<quint32>(bytes.constData() + 4);
    QCOMPARE(bytes.left(4), QByteArray("\x11\x20\x01\x00", 4));
    QCOMPARE(bytes.mid(8, 4), QByteArray(4, '\0'));
    // The file is the header and exactly the announced bytes, with nothing after.
    QCOMPARE(bytes.size(), 12 + qsizetype(count));
    QCOMPARE(bytes.mid(12), bagHolding("Name1", text));
    // Saving leaves only the file itself in the folder.
    QCOMPARE(entriesOf(dir_->path()), QStringList{"fresh.cal"});
}

void tst_CalibrationFile::savedTextReadsBack_data()
{
    QTest::addColumn<QString>("text");

    // Offsets 10 down to -10, 21 rows.
    for (int offset = 10; offset >= -10; --offset)
        QTest::addRow("offset %d", offset) << QString::number(offset);
    QTest::newRow("empty text") << "";
    QTest::newRow("typed word") << "abc";
    QTest::newRow("typed decimal") << "2.5";
    QTest::newRow("blanks around an offset") << " 3 ";
    QTest::newRow("non-ASCII text") << QString::fromUtf8("Grüße €");
    QTest::newRow("outside the BMP") << QString::fromUtf8("\xF0\x9D\x84\x9E");
    // 5,000 units, far below the size cap.
    QTest::newRow("long text") << QString(5000, 'x');
}

void tst_CalibrationFile::savedTextReadsBack()
{
    QFETCH(QString, text);
    // No extension: nothing adds or tests one.
    const QString path = dir_->filePath("offset");

    const forms::Result<> saved = calibration::saveFile(path, text);
    QVERIFY2(saved, qPrintable(saved.error()));
    const forms::Result<QString> opened = calibration::openFile(path);
    QVERIFY2(opened, qPrintable(opened.error()));
    QCOMPARE(*opened, text);
    QCOMPARE(entriesOf(dir_->path()), QStringList{"offset"});
}

void tst_CalibrationFile::saveOverLongerFileKeepsItsTail_data()
{
    QTest::addColumn<QByteArray>("tail");

    QTest::newRow("short tail") << QByteArray(300, '\xAB');
    // Longer than what a save carries over at a time, and no multiple of it.
    QByteArray pattern;
    for (int i = 0; i < 200'003; ++i)
        pattern.append(char(i * 7));
    QTest::newRow("tail of 200 kB") << pattern;
}

void tst_CalibrationFile::saveOverLongerFileKeepsItsTail()
{
    QFETCH(QByteArray, tail);
    const QString path = dir_->filePath("long.cal");
    // An older, longer file plus a tail; a save of "-3" overwrites only its start.
    const QByteArray before = calibration::encodeFile("a longer text typed earlier") + tail;
    writeAll(path, before);

    const forms::Result<> saved = calibration::saveFile(path, "-3");
    QVERIFY2(saved, qPrintable(saved.error()));

    const QByteArray written = calibration::encodeFile("-3");
    const QByteArray after = readAll(path);
    // The size stays the same: the save writes over the start and leaves the tail bytes as they
    // were.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(written.size()), written);
    QVERIFY(after.mid(written.size()) == before.mid(written.size()));
    QCOMPARE(calibration::openFile(path).value(), "-3");
    QCOMPARE(entriesOf(dir_->path()), QStringList{"long.cal"});
}

void tst_CalibrationFile::saveKeepsWhatStandsUnderTheName()
{
    // A file reached through a link, with permissions of its own: the save goes to the file,
    // the link stays a link and the permissions stay.
    const QString target = dir_->filePath("target.cal");
    const QString link = dir_->filePath("link.cal");
    writeAll(target, calibration::encodeFile("5"));
    // Owner read and write and group read make 0640, checked on the target after the save.
    QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    // On Unix, QFile::link makes a symbolic link.
    QVERIFY(QFile::link(target, link));

    const forms::Result<> saved = calibration::saveFile(link, "-4");
    QVERIFY2(saved, qPrintable(saved.error()));

    // lstat shows the name is still a link, pointing where it did.
    QVERIFY(S_ISLNK(modeOf(link)));
    QCOMPARE(QFileInfo(link).symLinkTarget(), target);
    QCOMPARE(readAll(target), calibration::encodeFile("-4"));
    QCOMPARE(modeOf(target), mode_t(S_IFREG | 0640));
    QCOMPARE(entriesOf(dir_->path()), (QStringList{"link.cal", "target.cal"}));
}

void tst_CalibrationFile::saveHoldsToTheSizeCap_data()
{
    QTest::addColumn<qsizetype>("length");
    QTest::addColumn<bool>("fits");

    // kMaxDataSize is 1,048,576, so the longest text is (1,048,576 - 46) / 2 = 524,265 units,
    // filling the file exactly; one unit more needs 1,048,578 bytes, rounded to 1,048,580, over
    // the cap.
    QTest::newRow("longest text that fits") << longestTextThatFits << true;
    QTest::newRow("one unit more") << longestTextThatFits + 1 << false;
}

void tst_CalibrationFile::saveHoldsToTheSizeCap()
{
    QFETCH(qsizetype, length);
    QFETCH(bool, fits);
    const QString path = dir_->filePath("cap.cal");
    // An existing file, so the failing row can show it stays byte for byte.
    const QByteArray before = calibration::encodeFile("2");
    writeAll(path, before);
    const QString text(length, u'7');

    const forms::Result<> saved = calibration::saveFile(path, text);

    QCOMPARE(saved.ok(), fits);
    if (fits) {
        QCOMPARE(QFileInfo(path).size(), kMaxDataSize);
        QCOMPARE(calibration::openFile(path).value(), text);
    } else {
        QVERIFY2(saved.error().endsWith("the text is too long for a calibration file"),
                 qPrintable(saved.error()));
        QCOMPARE(readAll(path), before);
    }
}

void tst_CalibrationFile::readsABagOfManyShortRecords()
{
    // Nearly 1 MiB of 43,687 records: the reader finds the last "Name1" written.
    const QByteArray file = withHeader(bagOfShortRecords(43'687, "-7"));
    // 28 + 43,687 × 24 + 32 = 1,048,548 record bytes, plus 8 for the bag header and 12 for the
    // file header, makes 1,048,568, which is kMaxDataSize - 8.
    QCOMPARE(file.size(), kMaxDataSize - 8);
    const QString path = dir_->filePath("many.cal");
    writeAll(path, file);

    const forms::Result<QString> opened = calibration::openFile(path);
    QVERIFY2(opened, qPrintable(opened.error()));
    QCOMPARE(*opened, "-7");
}

// Shared by openRejectsBadFiles and readerStaysWithinTheBytesThere; zero is the 48-byte file of
// "0", a 12-byte header and a 36-byte bag.
static void addBadFiles()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray zero = calibration::encodeFile("0");
    QTest::newRow("empty file") << QByteArray() << "too short";
    QTest::newRow("11 bytes of a header") << zero.left(11) << "too short";
    QTest::newRow("header without its bag") << zero.left(12) << "announces 36 bytes but only 0 follow";
    // 47 bytes leave 35 of the 36 announced.
    QTest::newRow("bag cut short") << zero.left(47) << "announces 36 bytes but only 35 follow";
    QTest::newRow("array of texts") << patched(zero, 0, quint16(0x2008)) << "not a calibration file";
    QTest::newRow("two dimensions") << patched(zero, 2, quint16(2)) << "not a calibration file";
    QTest::newRow("lower bound 1") << patched(zero, 8, qint32(1)) << "not a calibration file";
    QTest::newRow("N larger than the file") << patched(zero, 4, quint32(37)) << "announces 37 bytes but";
    QTest::newRow("N = 0xFFFFFFFF") << patched(zero, 4, quint32(0xFFFFFFFF))
                                    << "announces 4294967295 bytes, more than the 1048564";
    QTest::newRow("N one byte over the cap, all there")
        << withHeader(zero.mid(12) + QByteArray(kMaxDataSize - zero.size() + 1, '\0'), kMaxDataSize - 11)
        << "announces 1048565 bytes, more than the 1048564 a calibration file may hold";
    // A count of 0, or of 7, leaves no room for the bag's 8-byte header.
    QTest::newRow("N = 0") << patched(zero, 4, quint32(0)) << "no property bag";
    QTest::newRow("N shorter than the bag's header") << withHeader(zero.mid(12), 7) << "no property bag";
    // The bag claims 100 bytes while the header announces its real 36.
    QTest::newRow("bag longer than N")
        << patched(zero, bagTotalAt, quint32(100)) << "claims 100 bytes but holds 36";
    // A text length of 1,000 units cannot fit in a 36-byte bag.
    QTest::newRow("text length lying") << patched(zero, textLengthAt, quint32(1000)) << "does not fit";
    QTest::newRow("bag without Name1") << withHeader(bagHolding("Name2", "0")) << "holds no \"Name1\"";
    QTest::newRow("empty bag") << withHeader(CalibrationBag().contents()) << "holds no \"Name1\"";
    QTest::newRow("text file") << QByteArray("10\r\nthe offset for the office printer\r\n")
                               << "not a calibration file";
}

void tst_CalibrationFile::openRejectsBadFiles_data()
{
    addBadFiles();
}

void tst_CalibrationFile::openRejectsBadFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    const QString path = dir_->filePath("bad.cal");
    writeAll(path, bytes);

    const forms::Result<QString> opened = calibration::openFile(path);
    QVERIFY(!opened);
    QVERIFY2(opened.error().startsWith(QStringLiteral("Cannot open \"%1\": ").arg(path)),
             qPrintable(opened.error()));
    QVERIFY2(opened.error().contains(reason), qPrintable(opened.error()));
    // A rejected file is left byte for byte as it was.
    QCOMPARE(readAll(path), bytes);
}

void tst_CalibrationFile::readerStaysWithinTheBytesThere_data()
{
    addBadFiles();
    // The one valid row has an empty reason; the test expects success exactly when the reason is
    // empty.
    QTest::newRow("valid file") << calibration::encodeFile("-10") << QString();
}

void tst_CalibrationFile::readerStaysWithinTheBytesThere()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, reason);
    RecordingDevice device(bytes);
    // Unbuffered, so each request of the reader reaches readData unchanged and largestRead sees
    // its real size.
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    const forms::Result<QString> read = calibration::readFile(device);
    QCOMPARE(read.ok(), reason.isEmpty());
    // The reader may never ask for more bytes than the device holds, so it cannot size a read from
    // the announced count alone.
    QVERIFY2(
        device.largestRead() <= bytes.size(),
        qPrintable(QStringLiteral("asked for %1 of %2 bytes").arg(device.largestRead()).arg(bytes.size())));
}

void tst_CalibrationFile::readerChecksHeadersBeforeReadingOn_data()
{
    QTest::addColumn<QByteArray>("head"); // the device's first bytes; zeros follow
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("mostRead");
    QTest::addColumn<QString>("reason");

    // 2 GiB, with zeros after the head.
    constexpr qint64 gigabytes2 = qint64(2) << 30;
    const QByteArray bag = CalibrationBag().contents();
    QTest::newRow("2 GB announced and there")
        << withHeader({}, quint32(gigabytes2 - 12)) << gigabytes2 << 12LL << "more than the 1048564";
    QTest::newRow("1 MiB announced, zeros where the bag should be")
        << withHeader({}, quint32(kMaxDataSize - 12)) << kMaxDataSize << 20LL << "no property bag";
    QTest::newRow("1 MiB announced, a bag claiming more")
        << withHeader(patched(bag, 4, quint32(kMaxDataSize)), quint32(kMaxDataSize - 12)) << kMaxDataSize
        << 20LL << "claims 1048576 bytes but holds 1048564";
}

void tst_CalibrationFile::readerChecksHeadersBeforeReadingOn()
{
    QFETCH(QByteArray, head);
    QFETCH(qint64, size);
    QFETCH(qint64, mostRead);
    QFETCH(QString, reason);
    RecordingDevice device(head, size);
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    const forms::Result<QString> read = calibration::readFile(device);

    QVERIFY(!read);
    QVERIFY2(read.error().contains(reason), qPrintable(read.error()));
    // Both the total read and the largest single request are held to the limit of the row.
    QVERIFY2(device.bytesRead() <= mostRead,
             qPrintable(QStringLiteral("read %1 bytes").arg(device.bytesRead())));
    QVERIFY2(device.largestRead() <= mostRead,
             qPrintable(QStringLiteral("asked for %1 bytes at once").arg(device.largestRead())));
}

void tst_CalibrationFile::openRejectsAHugeSparseFile()
{
    // 2 GB on disk in name only: a valid header announcing all of it, then holes.
    constexpr qint64 size = qint64(2) << 30;
    const QString path = dir_->filePath("huge.cal");
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 48 bytes are written; resize then stretches the file to 2 GiB without writing the rest.
        QCOMPARE(file.write(withHeader(bagHolding("Name1", "0"), quint32(size - 12))), 48);
        if (!file.resize(size))
            QSKIP(qPrintable(QStringLiteral("no sparse file of 2 GB here: %1").arg(file.errorString())));
    }

    const forms::Result<QString> opened = calibration::openFile(path);

    QVERIFY(!opened);
    // 2,147,483,648 - 12 = 2,147,483,636 announced bytes.
    QVERIFY2(opened.error().contains("announces 2147483636 bytes, more than the 1048564"),
             qPrintable(opened.error()));
}

void tst_CalibrationFile::openFailsWithoutCreating_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("missing file") << "missing.cal" << qt_error_string(ENOENT);
    QTest::newRow("folder") << "folder" << qt_error_string(EISDIR);
    QTest::newRow("missing folder") << "nowhere/missing.cal" << qt_error_string(ENOENT);
    QTest::newRow("empty name") << "" << qt_error_string(ENOENT);
}

void tst_CalibrationFile::openFailsWithoutCreating()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QVERIFY(QDir(dir_->path()).mkdir("folder"));
    // The empty-name row keeps its path empty instead of naming the test folder.
    const QString path = name.isEmpty() ? name : dir_->filePath(name);
    const QStringList before = entriesOf(dir_->path());

    const forms::Result<QString> opened = calibration::openFile(path);
    QVERIFY(!opened);
    QCOMPARE(opened.error(), QStringLiteral("Cannot open \"%1\": %2").arg(path, reason));
    // A failed open creates nothing in the folder or in the subfolder.
    QCOMPARE(entriesOf(dir_->path()), before);
    QCOMPARE(QDir(dir_->filePath("folder")).isEmpty(), true);
}

void tst_CalibrationFile::openRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("path"); // relative names lie in the test's folder

    QTest::newRow("named pipe") << "pipe";
    // The link row expects the same reason as the pipe, so the reader judges what the link leads
    // to.
    QTest::newRow("link to the named pipe") << "link-to-pipe";
    QTest::newRow("endless device") << "/dev/zero";
    QTest::newRow("empty device") << "/dev/null";
}

void tst_CalibrationFile::openRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, path);
    const calibration_testing::PipeWithoutPartner pipe(dir_->filePath("pipe"));
    QVERIFY(pipe.created());
    QVERIFY(QFile::link(dir_->filePath("pipe"), dir_->filePath("link-to-pipe")));
    // Relative rows lie in the test folder; absolute rows name devices, skipped where absent.
    if (!path.startsWith(u'/'))
        path = dir_->filePath(path);
    if (!QFileInfo::exists(path))
        QSKIP("this system has no such device");

    const forms::Result<QString> opened = calibration::openFile(path);

    QVERIFY2(!pipe.readerWaited(), "the open waited for a writer to the pipe");
    QVERIFY(!opened);
    QCOMPARE(opened.error(), QStringLiteral("Cannot open \"%1\": not a regular file").arg(path));
}

void tst_CalibrationFile::saveReportsFileAndReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("name of a folder") << "folder" << qt_error_string(EISDIR);
    QTest::newRow("missing folder") << "nowhere/offset.cal" << qt_error_string(ENOENT);
    QTest::newRow("folder refusing writes") << "locked/offset.cal" << qt_error_string(EACCES);
    QTest::newRow("named pipe") << "pipe"
                                << "not a regular file";
    QTest::newRow("device that takes anything") << "/dev/null"
                                                << "not a regular file";
    QTest::newRow("device that is always full") << "/dev/full"
                                                << "not a regular file";
}

void tst_CalibrationFile::saveReportsFileAndReason()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    if (name.startsWith("/dev/") && !QFileInfo::exists(name))
        QSKIP("this system has no such device");
    // Root passes folder permissions, so the locked row cannot fail for it.
    if (name.startsWith("locked/") && geteuid() == 0)
        QSKIP("a folder refuses nothing to root");
    const QDir dir(dir_->path());
    QVERIFY(dir.mkdir("folder"));
    QVERIFY(dir.mkdir("locked"));
    // Owner read and search only, so the folder refuses new files.
    QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
    const calibration_testing::PipeWithoutPartner pipe(dir.filePath("pipe"));
    QVERIFY(pipe.created());
    const QString path = dir.filePath(name);
    const QStringList before = entriesOf(dir.path());

    const forms::Result<> saved = calibration::saveFile(path, "0");

    QVERIFY(!saved);
    QVERIFY2(saved.error().startsWith(QStringLiteral("Cannot save \"%1\": ").arg(path)),
             qPrintable(saved.error()));
    QVERIFY2(saved.error().contains(reason), qPrintable(saved.error()));
    // A failed save creates nothing, leaves the pipe a pipe and both folders empty.
    QCOMPARE(entriesOf(dir.path()), before);
    QVERIFY(S_ISFIFO(modeOf(dir.filePath("pipe"))));
    QVERIFY(QDir(dir.filePath("locked")).isEmpty());
    QVERIFY(QDir(dir.filePath("folder")).isEmpty());
}

void tst_CalibrationFile::saveOnAFullDiskLeavesWhatWasThere_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file under the name
    QTest::addColumn<qsizetype>("textLength");

    // The old file fills one 4 KiB page of the disk to its last byte; the new text needs a
    // second page, which a write in place would get only half-way into.
    QTest::newRow("over a file of one page")
        << calibration::encodeFile(QString(2025, u'4')) << qsizetype(3000);
    // A null array means no old file: a new file of one unit on a full disk.
    QTest::newRow("new file") << QByteArray() << qsizetype(1);
}

void tst_CalibrationFile::saveOnAFullDiskLeavesWhatWasThere()
{
    QFETCH(QByteArray, before);
    QFETCH(qsizetype, textLength);
    if (!before.isNull())
        QCOMPARE(before.size(), 4096);
    const QString disk = dir_->filePath("disk");
    QVERIFY(QDir(dir_->path()).mkdir("disk"));
    const SmallDisk small(disk);
    if (!small.mounted())
        QSKIP(qPrintable(small.whyNot()));
    const QString path = disk + QStringLiteral("/offset.cal");
    if (!before.isNull())
        writeAll(path, before);
    // The disk is filled after the old file is written, so the old file keeps its page.
    QVERIFY(small.fill());
    const QStringList entries = entriesOf(disk);

    const forms::Result<> saved = calibration::saveFile(path, QString(textLength, u'9'));

    QVERIFY(!saved);
    QVERIFY2(saved.error().startsWith(QStringLiteral("Cannot save \"%1\": ").arg(path)),
             qPrintable(saved.error()));
    QVERIFY2(saved.error().contains(qt_error_string(ENOSPC)), qPrintable(saved.error()));
    // The listing is unchanged, so the failed save left no extra file, and the old bytes are
    // intact.
    QCOMPARE(entriesOf(disk), entries);
    if (!before.isNull())
        QVERIFY(readAll(path) == before);
}

QTEST_GUILESS_MAIN(tst_CalibrationFile)
#include "tst_calibration_file.moc"
