#pragma once

// What both sides of the start-up benchmark report, the same way: the moment a watched widget's
// first paint has reached the X server, and the process's peak resident memory by then.

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>

#include <cstdio>
#include <functional>
#include <utility>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: the parent reads the same clock just before it starts a child.
inline long long monotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

inline long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Calls `then` once the watched widget has painted for the first time and that paint is on the
// screen: the window's flush follows the paint in the same pass, and the round trip of sync()
// returns only after the X server has handled everything sent before it.
class FirstPaintOnScreen : public QObject
{
public:
    explicit FirstPaintOnScreen(std::function<void()> then) : then_(std::move(then)) {}

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && then_) {
            QTimer::singleShot(0, this, [done = std::exchange(then_, nullptr)] {
                QGuiApplication::sync();
                done();
            });
        }
        return false;
    }

private:
    std::function<void()> then_;
};

// One line for the parent: "<monotonic ns> <peak KiB> <KiB of pictures loaded>".
inline void report(long long whenNs, long pictureKiB)
{
    std::printf("%lld %ld %ld\n", whenNs, peakKiB(), pictureKiB);
    std::fflush(stdout);
}

} // namespace bench
