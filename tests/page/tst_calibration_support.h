#pragma once

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace calibration_testing {

// A named pipe that no other process writes to or reads from. Opening it to read the usual way
// waits for a writer for ever; so that a test of such code ends with a failure instead of
// hanging, a guard opens the pipe's other ends once `patience` has run out, and notes whether a
// reader was waiting.
class PipeWithoutPartner
{
public:
    explicit PipeWithoutPartner(const QString &path,
                                std::chrono::milliseconds patience = std::chrono::seconds(10))
        : path_(QFile::encodeName(path))
    {
        created_ = ::mkfifo(path_.constData(), 0600) == 0;
        if (created_)
            guard_ = std::thread([this, patience] { guard(patience); });
    }
    ~PipeWithoutPartner()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (guard_.joinable())
            guard_.join();
    }
    PipeWithoutPartner(const PipeWithoutPartner &) = delete;
    PipeWithoutPartner &operator=(const PipeWithoutPartner &) = delete;

    bool created() const { return created_; }
    // A reader sat in an open of the pipe until the guard let it through.
    bool readerWaited() const { return waited_; }

private:
    void guard(std::chrono::milliseconds patience)
    {
        std::unique_lock lock(mutex_);
        if (wake_.wait_for(lock, patience, [this] { return stop_; }))
            return;
        while (!wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_; })) {
            // A write end opens without waiting only while a reader is inside open().
            if (const int writer = ::open(path_.constData(), O_WRONLY | O_NONBLOCK); writer >= 0) {
                waited_ = true;
                ::close(writer);
            }
            // A read end lets a waiting writer through.
            if (const int reader = ::open(path_.constData(), O_RDONLY | O_NONBLOCK); reader >= 0)
                ::close(reader);
        }
    }

    QByteArray path_;
    bool created_ = false;
    std::atomic<bool> waited_ = false;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread guard_;
};

} // namespace calibration_testing
