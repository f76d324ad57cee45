#include "page/calibration_bag.h"
#include "page/calibration_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <unistd.h>

namespace {

// Where the bag's fields lie in a file holding only "Name1": the bag starts after the 12-byte header.
constexpr qsizetype bagAt = 12;
constexpr qsizetype bagTotalAt = bagAt + 4;
constexpr qsizetype textLengthAt = bagAt + 30;

QByteArray bagHolding(const QString &name, const QString &text)
{
    CalibrationBag bag;
    bag.writeProperty(name, text);
    return bag.contents();
}

// A file made by hand: the byte-array header over the given contents.
QByteArray withHeader(const QByteArray &contents)
{
    QByteArray header(12, '\0');
    qToLittleEndian(quint16(0x2011), header.data());
    qToLittleEndian(quint16(1), header.data() + 2);
    qToLittleEndian(quint32(contents.size()), header.data() + 4);
    return header + contents;
}

template <typename T> QByteArray patched(QByteArray bytes, qsizetype at, T value)
{
    qToLittleEndian(value, bytes.data() + at);
    return bytes;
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

// A random-access device that remembers the largest read asked of it, to hold the reader to
// the bytes that are there.
class RecordingDevice : public QIODevice
{
public:
    explicit RecordingDevice(const QByteArray &data) : data_(data) {}

    bool isSequential() const override { return false; }
    qint64 size() const override { return data_.size(); }
    qint64 largestRead() const { return largestRead_; }

protected:
    qint64 readData(char *into, qint64 maxSize) override
    {
        largestRead_ = qMax(largestRead_, maxSize);
        const QByteArray part = data_.mid(pos(), maxSize);
        std::copy(part.cbegin(), part.cend(), into);
        return part.size();
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 largestRead_ = 0;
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
    void saveOverLongerFileKeepsItsTail();
    void openRejectsBadFiles_data();
    void openRejectsBadFiles();
    void readerStaysWithinTheBytesThere_data();
    void readerStaysWithinTheBytesThere();
    void openFailsWithoutCreating_data();
    void openFailsWithoutCreating();
    void saveReportsFileAndReason_data();
    void saveReportsFileAndReason();

private:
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

    QString error;
    QVERIFY2(calibration::saveFile(path, text, &error), qPrintable(error));

    const QByteArray bytes = readAll(path);
    QVERIFY(bytes.size() >= 12);
    const quint32 count = qFromLittleEndian<quint32>(bytes.constData() + 4);
    QCOMPARE(bytes.left(4), QByteArray("\x11\x20\x01\x00", 4));
    QCOMPARE(bytes.mid(8, 4), QByteArray(4, '\0'));
    QCOMPARE(bytes.size(), 12 + qsizetype(count));
    QCOMPARE(bytes.mid(12), bagHolding("Name1", text));
}

void tst_CalibrationFile::savedTextReadsBack_data()
{
    QTest::addColumn<QString>("text");

    for (int offset = 10; offset >= -10; --offset)
        QTest::addRow("offset %d", offset) << QString::number(offset);
    QTest::newRow("empty text") << "";
    QTest::newRow("typed word") << "abc";
    QTest::newRow("typed decimal") << "2.5";
    QTest::newRow("blanks around an offset") << " 3 ";
    QTest::newRow("non-ASCII text") << QString::fromUtf8("Grüße €");
    QTest::newRow("outside the BMP") << QString::fromUtf8("\xF0\x9D\x84\x9E");
    QTest::newRow("long text") << QString(5000, 'x');
}

void tst_CalibrationFile::savedTextReadsBack()
{
    QFETCH(QString, text);
    // No extension: nothing adds or tests one.
    const QString path = dir_->filePath("offset");

    QString error;
    QVERIFY2(calibration::saveFile(path, text, &error), qPrintable(error));
    QCOMPARE(calibration::openFile(path, &error), text);
    QCOMPARE(QDir(dir_->path()).entryList(QDir::Files), QStringList{"offset"});
}

void tst_CalibrationFile::saveOverLongerFileKeepsItsTail()
{
    const QString path = dir_->filePath("long.cal");
    const QByteArray before =
        calibration::encodeFile("a longer text typed earlier") + QByteArray(300, '\xAB');
    writeAll(path, before);

    QString error;
    QVERIFY2(calibration::saveFile(path, "-3", &error), qPrintable(error));

    const QByteArray saved = calibration::encodeFile("-3");
    const QByteArray after = readAll(path);
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.left(saved.size()), saved);
    QCOMPARE(after.mid(saved.size()), before.mid(saved.size()));
    QCOMPARE(calibration::openFile(path, &error), "-3");
}

static void addBadFiles()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("reason");

    const QByteArray zero = calibration::encodeFile("0");
    QTest::newRow("empty file") << QByteArray() << "too short";
    QTest::newRow("11 bytes of a header") << zero.left(11) << "too short";
    QTest::newRow("header without its bag") << zero.left(12) << "announces 36 bytes but only 0 follow";
    QTest::newRow("bag cut short") << zero.left(47) << "announces 36 bytes but only 35 follow";
    QTest::newRow("array of texts") << patched(zero, 0, quint16(0x2008)) << "not a calibration file";
    QTest::newRow("two dimensions") << patched(zero, 2, quint16(2)) << "not a calibration file";
    QTest::newRow("lower bound 1") << patched(zero, 8, qint32(1)) << "not a calibration file";
    QTest::newRow("N larger than the file") << patched(zero, 4, quint32(37)) << "announces 37 bytes";
    QTest::newRow("N = 0xFFFFFFFF") << patched(zero, 4, quint32(0xFFFFFFFF)) << "announces 4294967295 bytes";
    QTest::newRow("N = 0") << patched(zero, 4, quint32(0)) << "no property bag";
    QTest::newRow("bag longer than N") << patched(zero, bagTotalAt, quint32(100)) << "claims 100 bytes";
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

    QString error;
    QCOMPARE(calibration::openFile(path, &error), std::nullopt);
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open \"%1\": ").arg(path)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(readAll(path), bytes);
}

void tst_CalibrationFile::readerStaysWithinTheBytesThere_data()
{
    addBadFiles();
    QTest::newRow("valid file") << calibration::encodeFile("-10") << QString();
}

void tst_CalibrationFile::readerStaysWithinTheBytesThere()
{
    QFETCH(QByteArray, bytes);
    RecordingDevice device(bytes);
    QVERIFY(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));

    calibration::readFile(device);
    QVERIFY2(
        device.largestRead() <= bytes.size(),
        qPrintable(QStringLiteral("asked for %1 of %2 bytes").arg(device.largestRead()).arg(bytes.size())));
}

void tst_CalibrationFile::openFailsWithoutCreating_data()
{
    QTest::addColumn<QString>("name");

    QTest::newRow("missing file") << "missing.cal";
    QTest::newRow("folder") << "folder";
    QTest::newRow("missing folder") << "nowhere/missing.cal";
}

void tst_CalibrationFile::openFailsWithoutCreating()
{
    QFETCH(QString, name);
    QVERIFY(QDir(dir_->path()).mkdir("folder"));
    const QString path = dir_->filePath(name);
    const QStringList before = QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

    QString error;
    QCOMPARE(calibration::openFile(path, &error), std::nullopt);
    QVERIFY2(error.startsWith(QStringLiteral("Cannot open \"%1\": ").arg(path)), qPrintable(error));
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(QDir(dir_->filePath("folder")).isEmpty(), true);
}

void tst_CalibrationFile::saveReportsFileAndReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");

    QTest::newRow("full disk") << "/dev/full" << qt_error_string(ENOSPC);
    QTest::newRow("name of a folder") << "folder" << qt_error_string(EISDIR);
    QTest::newRow("missing folder") << "nowhere/offset.cal" << qt_error_string(ENOENT);
    QTest::newRow("folder refusing writes") << "locked/offset.cal" << qt_error_string(EACCES);
}

void tst_CalibrationFile::saveReportsFileAndReason()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    if (name.startsWith("/dev/") && !QFileInfo::exists(name))
        QSKIP("this system has no /dev/full");
    if (name.startsWith("locked/") && geteuid() == 0)
        QSKIP("a folder refuses nothing to root");
    const QDir dir(dir_->path());
    QVERIFY(dir.mkdir("folder"));
    QVERIFY(dir.mkdir("locked"));
    QVERIFY(QFile::setPermissions(dir.filePath("locked"), QFile::ReadOwner | QFile::ExeOwner));
    const QString path = dir.filePath(name);

    QString error;
    QVERIFY(!calibration::saveFile(path, "0", &error));
    QVERIFY2(error.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(path)), qPrintable(error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QVERIFY(!QFileInfo::exists(dir.filePath("nowhere")));
    QVERIFY(QDir(dir.filePath("locked")).isEmpty());
}

QTEST_GUILESS_MAIN(tst_CalibrationFile)
#include "tst_calibration_file.moc"
