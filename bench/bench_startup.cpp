// Start-up and memory of the program against a bare Qt program that opens a frame window with
// one empty child of the page's size, in the same build.
//
//   bench_startup [runs]            runs both sides as child processes and prints the figures
//   bench_startup --child program   the program up to its first painted shaded page
//   bench_startup --child floor     the bare frame up to its first painted child
//   bench_startup --child print     the program, then one print of the shaded page
//   bench_startup --child floorprint  the bare frame, then its picture and outline straight onto a PDF
// A child prints "<milliseconds since process start> <peak resident KiB>" and exits.
#include "../tests/support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "printing/page_image.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <vector>

namespace {

// Milliseconds since this process started, from the kernel's start time of the process.
double sinceProcessStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    const double startTicks = std::stod(field);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double nowMs = boot.tv_sec * 1000.0 + boot.tv_nsec / 1e6;
    return nowMs - startTicks * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Every picture of the program, decoded at 4 bytes a pixel.
qint64 artPixelBytes()
{
    qint64 bytes = 0;
    for (const QFileInfo &f : QDir(QStringLiteral(":/art")).entryInfoList(QDir::Files)) {
        const QImage img(f.filePath());
        bytes += qint64(img.width()) * img.height() * 4;
    }
    return bytes;
}

long peakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Reports once the watched widget has painted for the first time.
class FirstPaint : public QObject
{
public:
    std::function<void()> then;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && then) {
            auto done = std::exchange(then, nullptr);
            QTimer::singleShot(0, this, done);
        }
        return false;
    }
};

// The bare program's print: the page picture and its outline drawn straight onto a PDF.
void printStraight()
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&out);
    pdf.setResolution(96);
    QPainter p(&pdf);
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.drawPixmap(131, 251, QPixmap(QStringLiteral(":/art/shaded_page.png")));
    p.drawRect(130, 250, 519, 544);
    p.drawText(24, 517, QStringLiteral("Fold / Staple"));
}

void report(double ms)
{
    std::printf("%.1f %ld\n", ms, peakKiB());
    std::fflush(stdout);
}

int runChild(const QString &mode, int argc, char **argv)
{
    QApplication qapp(argc, argv);
    FirstPaint watcher;
    if (mode.startsWith(QLatin1String("floor"))) {
        tallyverInitArt();
        QMainWindow frame;
        auto *scroll = new QScrollArea(&frame);
        auto *client = new QWidget;
        client->resize(1394, 1030);
        auto *child = new QWidget(client);
        child->setGeometry(-3, 20, 1394, 972);
        child->setAutoFillBackground(true);
        scroll->setWidget(client);
        frame.setCentralWidget(scroll);
        frame.resize(1016, 706);
        child->installEventFilter(&watcher);
        watcher.then = [mode] {
            const double ms = sinceProcessStart();
            if (mode == QLatin1String("floorprint"))
                printStraight();
            report(ms);
            QCoreApplication::quit();
        };
        frame.show();
        return QApplication::exec();
    }

    tallyverInitArt();
    testing::FakeServices fakes;
    fakes.printers->names = {QStringLiteral("Bench")};
    fakes.printers->entry = QStringLiteral("Bench,,,");
    forms::FormsApp app(fakes.services());
    registerProgramForms(app);
    QObject::connect(&app, &forms::FormsApp::formLoaded, &app, [&](const QString &name) {
        if (name == QLatin1String(kStartupForm))
            app.loadedForm(name)->installEventFilter(&watcher);
    });
    watcher.then = [&] {
        const double ms = sinceProcessStart();
        if (mode == QLatin1String("print")) {
            (void)printing::printPageImage(*app.loadedForm(QString::fromLatin1(kStartupForm)),
                                           QStringLiteral("Bench"), 1, *app.services().printers);
        }
        report(ms);
        QCoreApplication::quit();
    };
    app.form(QString::fromLatin1(kStartupForm));
    return QApplication::exec();
}

struct Sample
{
    double ms;
    long kib;
};

std::vector<Sample> runSide(const QString &self, const QString &mode, int runs)
{
    std::vector<Sample> out;
    for (int i = 0; i < runs; ++i) {
        QProcess p;
        p.start(self, {QStringLiteral("--child"), mode});
        p.waitForFinished(60000);
        const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
        if (fields.size() != 2) {
            std::fprintf(stderr, "%s run gave no figures: %s\n", qPrintable(mode),
                         p.readAllStandardError().constData());
            continue;
        }
        out.push_back({fields[0].toDouble(), fields[1].toLong()});
    }
    return out;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLatin1(argv[2]), argc, argv);

    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
    const QString self = QString::fromLocal8Bit(argv[0]);
    auto ms = [](const std::vector<Sample> &s) {
        std::vector<double> v;
        for (const Sample &x : s)
            v.push_back(x.ms);
        return median(v);
    };
    auto kib = [](const std::vector<Sample> &s) {
        std::vector<double> v;
        for (const Sample &x : s)
            v.push_back(double(x.kib));
        return median(v);
    };
    // Interleave the sides so a busy moment of the machine falls on both alike.
    std::vector<Sample> program, floor, print, floorPrint;
    for (int i = 0; i < runs; ++i) {
        for (const Sample &s : runSide(self, QStringLiteral("program"), 1))
            program.push_back(s);
        for (const Sample &s : runSide(self, QStringLiteral("floor"), 1))
            floor.push_back(s);
        for (const Sample &s : runSide(self, QStringLiteral("print"), 1))
            print.push_back(s);
        for (const Sample &s : runSide(self, QStringLiteral("floorprint"), 1))
            floorPrint.push_back(s);
    }
    // The pictures the program holds, decoded at 4 bytes a pixel.
    tallyverInitArt();
    const double pictures = double(artPixelBytes()) / 1024.0;

    std::printf(
        "start-up to first painted page: program %.1f ms, floor %.1f ms, ratio %.2f (target <= 1.3)\n",
        ms(program), ms(floor), ms(program) / ms(floor));
    std::printf(
        "peak memory after start-up:     program %.0f KiB, floor %.0f KiB + pictures %.0f KiB, ratio %.2f "
        "(target <= 1.3)\n",
        kib(program), kib(floor), pictures, kib(program) / (kib(floor) + pictures));
    std::printf(
        "peak memory after a print:      program %.0f KiB, floor %.0f KiB + pictures %.0f KiB, ratio %.2f "
        "(target <= 1.3)\n",
        kib(print), kib(floorPrint), pictures, kib(print) / (kib(floorPrint) + pictures));
    return 0;
}
