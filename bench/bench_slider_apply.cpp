// What one slider apply costs on the shaded page, with the repaint it causes, against one repaint
// of the page standing still, both up to the X server. Run by bench/run.sh on a 1280 x 1024
// Xvfb, where the frame shows only part of the page and its scroll bars:
//   bench_slider_apply [iterations]
#include "../tests/support/fake_services.h"
#include "app/program.h"
#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/widget_controls.h"
#include "page/page_calibration.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Counts the paints that reach the page.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Median time of one step in microseconds; each step must end with the page painted.
double medianMicros(int iterations, QWidget *window, PaintCounter &counter,
                    const std::function<void(int)> &step)
{
    std::vector<double> times;
    times.reserve(std::size_t(iterations));
    for (int i = 0; i < iterations; ++i) {
        const int paintsBefore = counter.paints;
        QElapsedTimer clock;
        clock.start();
        step(i);
        // Paint now what the step left dirty, as the window's next update request would, and wait
        // until the X server has it.
        QEvent flush(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(window->windowHandle(), &flush);
        QGuiApplication::sync();
        times.push_back(double(clock.nsecsElapsed()) / 1000.0);
        if (counter.paints == paintsBefore) {
            std::fprintf(stderr, "step %d painted nothing\n", i);
            return -1;
        }
    }
    std::nth_element(times.begin(), times.begin() + long(times.size() / 2), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    const int iterations = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;

    testing::FakeServices fakes; // a 1280 x 1024 screen
    forms::FormsApp app(fakes.services());
    registerProgramForms(app);
    forms::Form *page = app.form(QString::fromLatin1(kStartupForm));
    auto *calibration = page ? page->findChild<PageCalibration *>() : nullptr;
    if (!calibration) {
        std::fprintf(stderr, "the shaded page has no calibration\n");
        return 1;
    }
    if (!QTest::qWaitFor([page] { return !page->timer(QStringLiteral("Timer1"))->isEnabled(); })) {
        std::fprintf(stderr, "the page's first tick never came\n");
        return 1;
    }
    QCoreApplication::processEvents();

    PaintCounter counter;
    page->installEventFilter(&counter);
    forms::SliderControl *slider = page->slider(QStringLiteral("Slider1"));

    // From offset 0 (where the page settled) to -1 and back, the farthest apart of two neighbours:
    // every moving part moves on every step.
    int paints = counter.paints;
    const double apply = medianMicros(iterations, page->window(), counter, [&](int i) {
        slider->setValue(11 - i % 2);
        calibration->applySliderOffset();
    });
    const double applyPaints = double(counter.paints - paints) / iterations;
    paints = counter.paints;
    const double repaint = medianMicros(iterations, page->window(), counter, [&](int) { page->update(); });
    const double repaintPaints = double(counter.paints - paints) / iterations;
    if (apply < 0 || repaint < 0)
        return 1;

    std::printf("iterations: %d\n", iterations);
    std::printf("apply with its repaint: median %.1f us (%.1f paints of the page)\n", apply, applyPaints);
    std::printf("repaint of the page standing still: median %.1f us (%.1f paints of the page)\n", repaint,
                repaintPaints);
    std::printf("ratio: %.2f\n", apply / repaint);
    return 0;
}
