#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The integration tests' view of their private CUPS server: the jobs its
// backend stored (out/<queue>/job-<id>.pdf and .args) and its queues.
class CupsSpool
{
public:
    // What the backend received for one job: argv[1..5] and the document.
    struct Job
    {
        int id = 0;
        QString pdfPath;
        QString user;
        QString title;
        int copies = 0;
        QString options;
    };

    // The server in TALLYVER_CUPS_DIR, as set by tallyver_cups_test().
    CupsSpool();
    explicit CupsSpool(const QString &dir);

    bool isValid() const;
    QString dir() const { return dir_; }

    // Completed jobs on the queue, lowest id first.
    QList<int> jobIds(const QString &queue) const;
    std::optional<Job> job(const QString &queue, int id) const;
    int lastJobId(const QString &queue) const;
    // Polls until a job with an id above `after` is complete on the queue.
    std::optional<Job> waitForJobAfter(const QString &queue, int after,
                                       QDeadlineTimer deadline = QDeadlineTimer(30000)) const;

    // Queues of the server named by CUPS_SERVER, as lpstat reports them.
    static QStringList queues();
    // Spec "Name" or "Name:default".
    bool addQueue(const QString &spec) const;
    bool removeQueue(const QString &name) const;

    // Stops the server (SIGSTOP): it still accepts connections but answers
    // nothing until resumeServer().
    bool pauseServer() const;
    bool resumeServer() const;
    // Whether the queue takes new jobs (cupsreject / cupsaccept).
    bool rejectJobs(const QString &queue) const;
    bool acceptJobs(const QString &queue) const;

    // Page count as pdfinfo reads it, -1 when it cannot read the file.
    static int pdfPageCount(const QString &pdfPath);

private:
    bool runFixture(const QStringList &arguments) const;

    QString dir_;
};
