/*
 * Lets integration tests observe and steer a private CUPS server that keeps its state in a
 * directory. Job files that its backend writes under out/<queue> are found by name: jobIds lists
 * them, job parses one, and waitForJobAfter polls the two until a newer job appears. Changes to
 * the server go through runFixture, which runs the fixture script with bash. lpstat and pdfinfo
 * queries go through runTool in the C locale, so that the regular expressions match their output.
 */
#include "tests/integration/cups/cups_spool.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

namespace {

// Runs a command-line tool in the C locale; its standard output, or nothing
// when it cannot run or fails.
std::optional<QString> runTool(const QString &program, const QStringList &arguments)
{
    // Waits up to 60 seconds. A timeout, crash or non-zero exit is logged with the program, its
    // arguments, Qt's error text and the tool's standard error, and yields nullopt.
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The C locale keeps messages such as "device for" and "Pages:" in the form the callers'
    // patterns expect.
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s %s failed: %s%s", qPrintable(program), qPrintable(arguments.join(u' ')),
                 qPrintable(process.errorString()), process.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// For example, dir "/tmp/c" and queue "Alpha" give "/tmp/c/out/Alpha".
QString queueDir(const QString &dir, const QString &queue)
{
    return dir + QStringLiteral("/out/") + queue;
}

} // namespace

// If the variable is unset, dir_ is empty and isValid returns false.
CupsSpool::CupsSpool() : CupsSpool(qEnvironmentVariable("TALLYVER_CUPS_DIR")) {}

// The server's folder may be a link to one under /tmp; the local socket's path must be short.
CupsSpool::CupsSpool(const QString &dir)
    : dir_(QFileInfo(dir).canonicalFilePath().isEmpty() ? dir : QFileInfo(dir).canonicalFilePath())
{
}

// A server directory counts as usable only if it has a "port" file.
bool CupsSpool::isValid() const
{
    return !dir_.isEmpty() && QFileInfo::exists(dir_ + QStringLiteral("/port"));
}

// The glob also accepts names such as "job-x.pdf", so the regular expression keeps only all-digit
// ids. A missing queue folder gives an empty list.
QList<int> CupsSpool::jobIds(const QString &queue) const
{
    static const QRegularExpression name(QStringLiteral("^job-(\\d+)\\.pdf$"));
    QList<int> ids;
    const QStringList files =
        QDir(queueDir(dir_, queue)).entryList({QStringLiteral("job-*.pdf")}, QDir::Files);
    for (const QString &file : files) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch())
            ids.append(match.captured(1).toInt());
    }
    // Sorted as numbers, so job-9 comes before job-10, which is not what name order would give.
    std::sort(ids.begin(), ids.end());
    return ids;
}

int CupsSpool::lastJobId(const QString &queue) const
{
    const QList<int> ids = jobIds(queue);
    // 0 when there are no jobs, so waitForJobAfter(queue, 0) accepts any job.
    return ids.isEmpty() ? 0 : ids.last();
}

std::optional<CupsSpool::Job> CupsSpool::job(const QString &queue, int id) const
{
    const QString base = queueDir(dir_, queue) + QStringLiteral("/job-%1").arg(id);
    QFile args(base + QStringLiteral(".args"));
    // A job counts only when both its PDF and its .args file exist.
    if (!QFileInfo::exists(base + QStringLiteral(".pdf")) || !args.open(QIODevice::ReadOnly))
        return std::nullopt;

    Job job;
    job.id = id;
    job.pdfPath = base + QStringLiteral(".pdf");
    const QStringList lines = QString::fromUtf8(args.readAll()).split(u'\n');
    for (const QString &line : lines) {
        const QString key = line.section(u'=', 0, 0);
        // section(1) keeps everything after the first '=', so "options=a=b" yields "a=b". Unknown
        // keys are ignored, and a missing or non-numeric copies value leaves 0.
        const QString value = line.section(u'=', 1);
        if (key == QLatin1String("user"))
            job.user = value;
        else if (key == QLatin1String("title"))
            job.title = value;
        else if (key == QLatin1String("copies"))
            job.copies = value.toInt();
        else if (key == QLatin1String("options"))
            job.options = value;
    }
    return job;
}

std::optional<CupsSpool::Job> CupsSpool::waitForJobAfter(const QString &queue, int after,
                                                         QDeadlineTimer deadline) const
{
    // The deadline is checked only after a scan, so one scan always happens even if the deadline
    // has already passed. The lowest id above after wins, and its job() result is returned as it
    // is.
    for (;;) {
        for (int id : jobIds(queue)) {
            if (id > after)
                return job(queue, id);
        }
        if (deadline.hasExpired())
            return std::nullopt;
        // Keep the caller's event loop turning, the way QTRY_ macros do.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
        // Polls every 20 ms.
        QThread::msleep(20);
    }
}

QStringList CupsSpool::queues()
{
    // "device for Alpha: tallyver-spool:/Alpha"; an empty server prints nothing.
    static const QRegularExpression device(QStringLiteral("^device for ([^:]+):"),
                                           QRegularExpression::MultilineOption);
    QStringList names;
    const std::optional<QString> output = runTool(QStringLiteral("lpstat"), {QStringLiteral("-v")});
    // If lpstat fails, this returns no names, the same result as a server with no queues.
    if (!output)
        return names;
    for (auto it = device.globalMatch(*output); it.hasNext();)
        names.append(it.next().captured(1));
    return names;
}

bool CupsSpool::addQueue(const QString &spec) const
{
    return runFixture({QStringLiteral("add-queue"), dir_, spec});
}

bool CupsSpool::removeQueue(const QString &name) const
{
    return runFixture({QStringLiteral("remove-queue"), dir_, name});
}

bool CupsSpool::pauseServer() const
{
    return runFixture({QStringLiteral("pause"), dir_});
}

bool CupsSpool::resumeServer() const
{
    return runFixture({QStringLiteral("resume"), dir_});
}

bool CupsSpool::rejectJobs(const QString &queue) const
{
    return runFixture({QStringLiteral("reject"), dir_, queue});
}

bool CupsSpool::acceptJobs(const QString &queue) const
{
    return runFixture({QStringLiteral("accept"), dir_, queue});
}

// TALLYVER_CUPS_FIXTURE is the script's path; success means it exited with 0.
bool CupsSpool::runFixture(const QStringList &arguments) const
{
    return runTool(QStringLiteral("bash"), QStringList{QStringLiteral(TALLYVER_CUPS_FIXTURE)} + arguments)
        .has_value();
}

int CupsSpool::pdfPageCount(const QString &pdfPath)
{
    // Multiline makes ^ and $ match at each line of pdfinfo's report.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                          QRegularExpression::MultilineOption);
    const std::optional<QString> output = runTool(QStringLiteral("pdfinfo"), {pdfPath});
    if (!output)
        return -1;
    const QRegularExpressionMatch match = pages.match(*output);
    // -1 for a failed run and for output with no Pages line alike.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}
