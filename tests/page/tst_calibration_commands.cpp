/*
 * Drives the Save As and Open menu commands of the running program's pages through fake
 * file-dialog and message services, then checks the files written, the dialog requests, the frame
 * caption and the pages' controls. Each test starts the program in init and ends it in cleanup
 * with a fresh temporary folder. saveAs and open first store the answer the fake dialog will give,
 * then trigger the menu, so each command needs its answer set beforehand. settledPage waits until
 * a page's Timer1 has switched itself off, so a test begins from the page's settled state. An Open
 * only sets the text and starts Timer3, so the tests wait with QTRY_ macros for that timer to move
 * the slider and pictures and stop.
 */
#include "forms/form_timer.h"
#include "forms/mdi_frame.h"
#include "forms/picture_box.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"
#include "page/calibration_file.h"
#include "tst_calibration_support.h"
#include "tst_register_page_support.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <sys/stat.h>

using forms::Form;

namespace {

// Titles and filters the commands must hand to the file dialog, compared field by field with each
// request the fake records.
const QString kSaveTitle = QStringLiteral("Save con (Calibration) files only");
const QString kOpenTitle = QStringLiteral("Open Calibration files only");
const QStringList kSaveFilters = {QStringLiteral("Calibration files (*.cal)|*.cal")};
// Open offers these three filters in this order; Save As offers only the first.
const QStringList kOpenFilters = {QStringLiteral("Calibration files (*.cal)|*.cal"),
                                  QStringLiteral("text files (*.txt)|*.txt"),
                                  QStringLiteral("All files(*.*)|*.*")};

// Small readers of a page's controls by name, so each check reads as the value it compares.
QString text1(const Form *page)
{
    return page->bind<forms::TextBox>("Text1").text();
}
int sliderOf(const Form *page)
{
    return page->bind<forms::SliderControl>("Slider1").value();
}
int pageTopOf(const Form *page)
{
    return page->bind<forms::PictureBox>("Picture1").top();
}
// Timer3 is the timer an Open starts; tests check whether it is still running to tell if the page
// is still moving.
forms::FormTimer *timer3(const Form *page)
{
    return &page->bindTimer("Timer3");
}

// The text a file gives back, or nothing when it cannot be read.
std::optional<QString> textIn(const QString &path)
{
    // Reads through calibration::openFile, the reader the program itself uses, so a saved file is
    // judged by reading it back; a failed read becomes nullopt, and comparing optionals turns it
    // into a plain mismatch.
    const forms::Result<QString> opened = calibration::openFile(path);
    return opened ? std::optional<QString>(*opened) : std::nullopt;
}

// Raw bytes, or an empty array when the file cannot be opened, so a missing file fails the byte
// comparison instead of stopping the test.
QByteArray contentsOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestCalibrationCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void saveAsRightAfterStartUp();
    void saveOnOnePageOpenOnTheOther();
    void typedTextComesBackUnchanged();
    void openCancelled_data();
    void openCancelled();
    void openUnreadable_data();
    void openUnreadable();
    void saveAsCannotWrite_data();
    void saveAsCannotWrite();
    void saveAsCancelled();

private:
    // Loads a page and waits for the first tick of its slider timer.
    Form *settledPage(const char *name);
    // The MDI frame's caption, which Open changes and Save As must leave alone.
    QString caption() const { return program_.app->frame()->caption(); }
    // Every name a test saves or opens lies inside the per-test temporary folder.
    QString path(const QString &name) const { return dir_->filePath(name); }
    // A nullopt answer plays the user cancelling the dialog.
    void saveAs(Form *page, std::optional<QString> answer);
    void open(Form *page, std::optional<QString> answer);

    // Started in init and ended in cleanup; its fakes hold the dialog answer, the recorded
    // requests and the messages shown.
    page_testing::Program program_;
    // Made new in init and removed in cleanup after the program has ended, so each test writes
    // into an empty folder.
    std::unique_ptr<QTemporaryDir> dir_;
};

void TestCalibrationCommands::init()
{
    // The folder is made and checked before the program starts, so no command can run without a
    // place to write.
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    program_.start();
}

void TestCalibrationCommands::cleanup()
{
    // The program ends before its fakes are replaced and the folder removed; requests and messages
    // from one test therefore never reach the next, and the check below demands that every window
    // has closed.
    program_.end();
    program_.fakes = testing::FakeServices();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
    dir_.reset();
}

Form *TestCalibrationCommands::settledPage(const char *name)
{
    Form *page = program_.page(name);
    // qWaitFor polls until Timer1 is off or its timeout passes; a missing page or a timeout gives
    // null, which the caller's QVERIFY turns into a failure.
    if (!page || !QTest::qWaitFor([page] { return !page->bindTimer("Timer1").isEnabled(); }))
        return nullptr;
    return page;
}

void TestCalibrationCommands::saveAs(Form *page, std::optional<QString> answer)
{
    // The checks right after each call rely on the command having finished when trigger returns,
    // so the answer must be in place before it.
    program_.fakes.files->answer = std::move(answer);
    page->bindMenu("mnusave").trigger();
}

void TestCalibrationCommands::open(Form *page, std::optional<QString> answer)
{
    program_.fakes.files->answer = std::move(answer);
    page->bindMenu("mnuopen").trigger();
}

void TestCalibrationCommands::saveAsRightAfterStartUp()
{
    // Once settled, frmCheck shows "0" in Text1, which is what the saved file must hold.
    Form *shaded = settledPage("frmCheck");
    QVERIFY(shaded);
    const QString file = path(QStringLiteral("printer.cal"));

    saveAs(shaded, file);

    // Exactly one dialog request, proposing the same name the caption shows.
    QCOMPARE(program_.fakes.files->requests.size(), 1);
    const forms::FileDialogRequest &request = program_.fakes.files->requests.constFirst();
    QCOMPARE(request.title, kSaveTitle);
    QCOMPARE(request.proposedName, QStringLiteral("Tallyver Printer"));
    QCOMPARE(request.filters, kSaveFilters);

    // The file must equal encodeFile("0") and read back through openFile, so the command, the
    // encoder and the reader all agree.
    const QByteArray bytes = contentsOf(file);
    QCOMPARE(bytes, calibration::encodeFile(QStringLiteral("0")));
    // The same four leading header bytes the file tests check.
    QCOMPARE(bytes.left(4), QByteArray::fromHex("11200100"));
    QCOMPARE(textIn(file), std::optional<QString>(QStringLiteral("0")));
    // Save As changes nothing on the page or in the caption.
    QCOMPARE(caption(), QStringLiteral("Tallyver Printer"));
    // Saving starts no page movement: Timer3 stays off.
    QVERIFY(!timer3(shaded)->isEnabled());
    QVERIFY(program_.fakes.messages->shown.isEmpty());
}

void TestCalibrationCommands::saveOnOnePageOpenOnTheOther()
{
    Form *shaded = settledPage("frmCheck");
    QVERIFY(shaded);
    // Slider 13 with Timer1 running makes Text1 read "-3"; the test waits for that rather than
    // assuming one tick does it.
    shaded->bind<forms::SliderControl>("Slider1").setValue(13);
    shaded->bindTimer("Timer1").setEnabled(true);
    QTRY_COMPARE(text1(shaded), QStringLiteral("-3"));
    const QString file = path(QStringLiteral("minus3.cal"));
    saveAs(shaded, file);

    // The second page; clearing the requests lets the count below see only the Open.
    Form *unshaded = settledPage("frmCheck2");
    QVERIFY(unshaded);
    program_.fakes.files->requests.clear();

    open(unshaded, file);

    QCOMPARE(program_.fakes.files->requests.size(), 1);
    const forms::FileDialogRequest &request = program_.fakes.files->requests.constFirst();
    QCOMPARE(request.title, kOpenTitle);
    QCOMPARE(request.proposedName, QString());
    QCOMPARE(request.filters, kOpenFilters);
    // The command itself moves nothing: its timer does, once it has returned.
    QCOMPARE(caption(), file);
    QCOMPARE(text1(unshaded), QStringLiteral("-3"));
    QVERIFY(timer3(unshaded)->isEnabled());
    QCOMPARE(sliderOf(unshaded), 10);

    // Timer3 carries the slider from 10 to 13 and stops; Picture1 then stands at 4005 on both
    // pages, the value the saving page reached for offset -3.
    QTRY_COMPARE(sliderOf(unshaded), 13);
    QCOMPARE(pageTopOf(unshaded), 4005);
    QCOMPARE(unshaded->bind<forms::PictureBox>("Picture6").top(), 8035);
    QVERIFY(!timer3(unshaded)->isEnabled());
    // The saving page keeps what it had: text "-3", slider 13.
    QCOMPARE(text1(shaded), QStringLiteral("-3"));
    QCOMPARE(sliderOf(shaded), 13);
    QCOMPARE(pageTopOf(shaded), 4005);
    QCOMPARE(shaded->bind<forms::Control>("Text3").top(), 4020);

    // Until a page becomes active again, Save As proposes the opened file.
    saveAs(unshaded, std::nullopt);
    // A cancelled Save As still records its request; constLast picks it from the two now recorded.
    QCOMPARE(program_.fakes.files->requests.constLast().proposedName, file);
}

void TestCalibrationCommands::typedTextComesBackUnchanged()
{
    Form *shaded = settledPage("frmCheck");
    QVERIFY(shaded);
    // A text that is no offset, with a non-ASCII letter, must come back unit for unit.
    const QString typed = QStringLiteral("Drucker \u00e4 -3");
    shaded->bind<forms::TextBox>("Text1").setText(typed);
    const QString file = path(QStringLiteral("typed.cal"));
    saveAs(shaded, file);
    // Resetting the box proves that the Open, and not the earlier typing, put the text back.
    shaded->bind<forms::TextBox>("Text1").setText(QStringLiteral("0"));

    open(shaded, file);

    QCOMPARE(text1(shaded), typed);
    // Timer3 still runs and stops; with this text the slider ends at 10 and Picture1 at 3750, the
    // values frmCheck shows for "0".
    QTRY_VERIFY(!timer3(shaded)->isEnabled());
    QCOMPARE(sliderOf(shaded), 10);
    QCOMPARE(pageTopOf(shaded), 3750);
}

void TestCalibrationCommands::openCancelled_data()
{
    QTest::addColumn<QString>("inBox");
    QTest::addColumn<int>("slider");
    QTest::addColumn<int>("pageTop");
    // A cancelled Open still starts Timer3, which moves the page to what Text1 holds: "0" gives
    // slider 10 and top 3750, "-2" gives slider 12 and top 3935.
    QTest::newRow("slider's own text: the page stays") << QStringLiteral("0") << 10 << 3750;
    QTest::newRow("offset typed since: the page follows it") << QStringLiteral("-2") << 12 << 3935;
}

void TestCalibrationCommands::openCancelled()
{
    QFETCH(QString, inBox);
    QFETCH(int, slider);
    QFETCH(int, pageTop);
    Form *shaded = settledPage("frmCheck");
    QVERIFY(shaded);
    shaded->bind<forms::TextBox>("Text1").setText(inBox);

    open(shaded, std::nullopt);

    // A cancelled Open leaves the caption empty.
    QCOMPARE(caption(), QString());
    // Timer3 runs even though no file was read.
    QVERIFY(timer3(shaded)->isEnabled());
    QCOMPARE(text1(shaded), inBox);
    QTRY_VERIFY(!timer3(shaded)->isEnabled());
    QCOMPARE(sliderOf(shaded), slider);
    QCOMPARE(pageTopOf(shaded), pageTop);
    // The timer moves the page but leaves the typed text as it was.
    QCOMPARE(text1(shaded), inBox);
    QVERIFY(program_.fakes.messages->shown.isEmpty());
}

void TestCalibrationCommands::openUnreadable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("contents"); // null: no file under that name
    QTest::addColumn<QString>("reason");
    // Each row names a file and a fragment the message must hold; "pipe" and "folder" are the pipe
    // and folder the test makes itself.
    QTest::newRow("text file") << QStringLiteral("offset.txt") << QByteArray("-3\r\n") << "too short";
    QTest::newRow("empty file") << QStringLiteral("empty.cal") << QByteArray("") << "too short";
    QTest::newRow("name that does not exist")
        << QStringLiteral("missing.cal") << QByteArray() << qt_error_string(ENOENT);
    QTest::newRow("named pipe") << QStringLiteral("pipe") << QByteArray() << "not a regular file";
    QTest::newRow("folder") << QStringLiteral("folder") << QByteArray() << qt_error_string(EISDIR);
}

void TestCalibrationCommands::openUnreadable()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, contents);
    QFETCH(QString, reason);
    Form *shaded = settledPage("frmCheck");
    QVERIFY(shaded);
    // The pipe exists in every row: the named-pipe row opens it, and readerWaited after the Open
    // tells whether anything waited on it.
    const calibration_testing::PipeWithoutPartner pipe(path(QStringLiteral("pipe")));
    QVERIFY(pipe.created());
    QVERIFY(QDir(dir_->path()).mkdir(QStringLiteral("folder")));
    const QString file = path(name);
    // Null contents write nothing, while the empty QByteArray("") of the empty-file row still
    // creates a file of zero bytes.
    if (!contents.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(contents);
    }
    // QDir::System is needed for the pipe to be listed; this snapshot is compared after the Open.
    const QStringList entries =
        QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);

    open(shaded, file);

    QVERIFY2(!pipe.readerWaited(), "Open waited for a writer to the pipe");
    // The user is told which file could not be read and why; the page does not pass for one
    // showing that file.
    QCOMPARE(program_.fakes.messages->shown.size(), 1);
    const testing::ShownMessage &message = program_.fakes.messages->shown.constFirst();
    // The message names the file with native separators, then gives the reason.
    QVERIFY2(
        message.text.startsWith(QStringLiteral("Cannot open \"%1\": ").arg(QDir::toNativeSeparators(file))),
        qPrintable(message.text));
    QVERIFY2(message.text.contains(reason), qPrintable(message.text));
    QCOMPARE(message.icon, forms::MessageIcon::Stop);
    QCOMPARE(message.title, QString());
    // The caption keeps its start-up value and Text1 keeps "0", yet Timer3 still starts and
    // settles the page at 3750.
    QCOMPARE(caption(), QStringLiteral("Tallyver Printer"));
    QVERIFY(timer3(shaded)->isEnabled());
    QCOMPARE(text1(shaded), QStringLiteral("0"));
    // Reading never creates a file.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), entries);
    QTRY_VERIFY(!timer3(shaded)->isEnabled());
    QCOMPARE(pageTopOf(shaded), 3750);

    // Nothing stays open or broken: the next command works.
    const QString next = path(QStringLiteral("next.cal"));
    // The count staying at 1 shows this Save As wrote and read back without showing a message.
    saveAs(shaded, next);
    QCOMPARE(textIn(next), std::optional<QString>(QStringLiteral("0")));
    QCOMPARE(program_.fakes.messages->shown.size(), 1);
}

void TestCalibrationCommands::saveAsCannotWrite_data()
{
    QTest::addColumn<QString>("target"); // relative names lie in the test's folder
    // Absolute rows reach system places; relative ones lie under the test folder, where "pipe" is
    // the pipe each run makes.
    QTest::newRow("device that is always full") << QStringLiteral("/dev/full");
    QTest::newRow("folder that refuses") << QStringLiteral("/sys/tallyver.cal");
    QTest::newRow("folder that does not exist") << QStringLiteral("nowhere/offset.cal");
    QTest::newRow("name of a folder") << QStringLiteral(".");
    QTest::newRow("named pipe") << QStringLiteral("pipe");
}

void TestCalibrationCommands::saveAsCannotWrite()
{
    QFETCH(QString, target);
    Form *shaded = settledPage("frmCheck");
    QVERIFY(shaded);
    const calibration_testing::PipeWithoutPartner pipe(path(QStringLiteral("pipe")));
    QVERIFY(pipe.created());
    // cleanPath resolves the relative rows, so "." becomes the test folder itself.
    const QString file = target.startsWith(QLatin1Char('/')) ? target : QDir::cleanPath(path(target));
    const QString captionBefore = caption();

    saveAs(shaded, file);

    QCOMPARE(program_.fakes.messages->shown.size(), 1);
    const testing::ShownMessage &message = program_.fakes.messages->shown.constFirst();
    // After the name come the three characters of `": `, so the size check below, above 4, demands
    // at least two characters of reason.
    QVERIFY2(
        message.text.startsWith(QStringLiteral("Cannot save \"%1\": ").arg(QDir::toNativeSeparators(file))),
        qPrintable(message.text));
    // The reason follows the name.
    QVERIFY2(message.text.section(QDir::toNativeSeparators(file), 1).size() > 4, qPrintable(message.text));
    QCOMPARE(message.icon, forms::MessageIcon::Stop);
    QCOMPARE(message.title, QString());
    // A failed save changes neither the caption, the page text nor Timer3.
    QCOMPARE(caption(), captionBefore);
    QCOMPARE(text1(shaded), QStringLiteral("0"));
    QVERIFY(!timer3(shaded)->isEnabled());
    // A pipe stays a pipe: nothing went into it and nothing replaced it.
    struct stat status;
    // lstat reports the name itself, so a link or a regular file put in the pipe's place would
    // fail the S_ISFIFO check.
    QCOMPARE(::lstat(QFile::encodeName(path(QStringLiteral("pipe"))).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    QVERIFY2(!pipe.readerWaited(), "Save As waited on the pipe");
}

void TestCalibrationCommands::saveAsCancelled()
{
    Form *shaded = settledPage("frmCheck");
    QVERIFY(shaded);

    saveAs(shaded, std::nullopt);

    // The dialog is still asked once even when cancelled.
    QCOMPARE(program_.fakes.files->requests.size(), 1);
    // The folder stays empty, and the check below shows the proposed name was not written as a
    // relative path into the current folder either.
    QCOMPARE(QDir(dir_->path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("Tallyver Printer"))));
    QVERIFY(program_.fakes.messages->shown.isEmpty());
    QCOMPARE(caption(), QStringLiteral("Tallyver Printer"));
    QCOMPARE(text1(shaded), QStringLiteral("0"));
    QVERIFY(!timer3(shaded)->isEnabled());
}

QTEST_MAIN(TestCalibrationCommands)
#include "tst_calibration_commands.moc"
