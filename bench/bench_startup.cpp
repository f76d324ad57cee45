// Start-up of the program against a bare Qt program (bench_startup_floor), on the X server named
// by DISPLAY (bench/run.sh starts an Xvfb for it): from exec to the first paint of the shaded
// page on the screen, and peak resident memory by then.
//
//   bench_startup [pairs]           runs both sides as child processes, alternating, and prints
//                                   medians and spread
//   bench_startup --child program   the program, as app/main.cpp starts it, up to its first
//                                   painted shaded page
//   bench_startup --child print     the program, then one print of the shaded page
//   bench_startup --child floorprint  the floor's print: the page picture and its outline drawn
//                                   straight onto a PDF
// A child prints "<monotonic ns> <peak resident KiB> <KiB of pictures loaded>" and exits.
#include "../tests/support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/picture_box.h"
#include "printing/page_image.h"
#include "startup_probe.h"

#include <QApplication>
#include <QBuffer>
#include <QFileInfo>
#include <QIcon>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The pictures the loaded forms hold, decoded; one picture shown in two boxes counts once.
long loadedPictureKiB(const forms::FormsApp &app)
{
    QSet<qint64> seen;
    qint64 bytes = 0;
    for (const forms::Form *form : app.loadedForms()) {
        for (const forms::Control *c : form->controls()) {
            const auto *box = qobject_cast<const forms::PictureBox *>(c);
            if (!box || box->picture().isNull() || seen.contains(box->picture().cacheKey()))
                continue;
            seen.insert(box->picture().cacheKey());
            const QPixmap &p = box->picture();
            bytes += qint64(p.width()) * p.height() * std::max(4, p.depth() / 8);
        }
    }
    return long(bytes / 1024);
}

// The floor's print: the page picture and its outline drawn straight onto a PDF.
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

int runChild(const QString &mode, int argc, char **argv)
{
    QApplication qapp(argc, argv);
    if (mode == QLatin1String("floorprint")) {
        tallyverInitArt();
        printStraight();
        bench::report(bench::monotonicNs(), 0);
        return 0;
    }

    // As app/main.cpp starts the program.
    QApplication::setApplicationName(QStringLiteral("TallyverPrinter"));
    QApplication::setQuitOnLastWindowClosed(false);
    tallyverInitArt();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/register_icon.png")));
    testing::FakeServices fakes;
    fakes.printers->names = {QStringLiteral("Bench")};
    fakes.printers->entry = QStringLiteral("Bench,,,");
    forms::FormsApp app(mode == QLatin1String("print") ? fakes.services() : forms::systemServices());
    registerProgramForms(app);

    bench::FirstPaintOnScreen probe([&] {
        const long long when = bench::monotonicNs();
        if (mode == QLatin1String("print"))
            (void)printing::printPageImage(*app.loadedForm(QString::fromLatin1(kStartupForm)),
                                           QStringLiteral("Bench"), 1, *app.services().printers);
        bench::report(when, loadedPictureKiB(app));
        QCoreApplication::exit(0);
    });
    QObject::connect(&app, &forms::FormsApp::formLoaded, &app, [&](const QString &name) {
        if (name == QLatin1String(kStartupForm))
            app.loadedForm(name)->installEventFilter(&probe);
    });
    app.form(QString::fromLatin1(kStartupForm));
    return QApplication::exec();
}

struct Sample
{
    double ms = 0;
    double kib = 0;
    double pictureKiB = 0;
};

// Starts one child and reads its report; the time runs from just before the child's exec.
bool runOnce(const QString &program, const QStringList &args, std::vector<Sample> &out)
{
    QProcess p;
    const long long started = bench::monotonicNs();
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s %s failed: %s\n", qPrintable(program), qPrintable(args.join(' ')),
                     p.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> fields = p.readAllStandardOutput().trimmed().split(' ');
    if (fields.size() != 3) {
        std::fprintf(stderr, "%s %s gave no figures\n", qPrintable(program), qPrintable(args.join(' ')));
        return false;
    }
    out.push_back(
        {double(fields[0].toLongLong() - started) / 1e6, fields[1].toDouble(), fields[2].toDouble()});
    return true;
}

struct Spread
{
    double median = 0, low = 0, high = 0; // median and the quartiles around it
};

Spread spread(std::vector<double> v)
{
    if (v.empty())
        return {};
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v[v.size() / 4], v[(v.size() * 3) / 4]};
}

template <class F> std::vector<double> column(const std::vector<Sample> &samples, F field)
{
    std::vector<double> out;
    for (const Sample &s : samples)
        out.push_back(field(s));
    return out;
}

const char *verdict(double ratio, double goal)
{
    return ratio <= goal ? "met" : "MISSED";
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && qstrcmp(argv[1], "--child") == 0)
        return runChild(QString::fromLatin1(argv[2]), argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "bench_startup needs an X server in DISPLAY (bench/run.sh starts Xvfb)\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");

    const int pairs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 30;
    const QString self = QString::fromLocal8Bit(argv[0]);
    const QString floorProgram = QFileInfo(self).absolutePath() + QStringLiteral("/bench_startup_floor");
    const QStringList programArgs{QStringLiteral("--child"), QStringLiteral("program")};

    // Alternate the sides, and which goes first, so a busy moment of the machine falls on both.
    std::vector<Sample> program, floor, print, floorPrint;
    for (int i = 0; i < pairs; ++i) {
        const bool programFirst = i % 2 == 0;
        if (programFirst)
            runOnce(self, programArgs, program);
        runOnce(floorProgram, {}, floor);
        if (!programFirst)
            runOnce(self, programArgs, program);
        runOnce(self, {QStringLiteral("--child"), QStringLiteral("print")}, print);
        runOnce(self, {QStringLiteral("--child"), QStringLiteral("floorprint")}, floorPrint);
    }
    if (program.empty() || floor.empty())
        return 1;

    const Spread p = spread(column(program, [](const Sample &s) { return s.ms; }));
    const Spread f = spread(column(floor, [](const Sample &s) { return s.ms; }));
    std::vector<double> pairRatios;
    for (std::size_t i = 0; i < std::min(program.size(), floor.size()); ++i)
        pairRatios.push_back(program[i].ms / floor[i].ms);
    const Spread r = spread(pairRatios);
    std::printf(
        "exec to the page on screen (%zu pairs): program %.1f ms [%.1f-%.1f], floor %.1f ms [%.1f-%.1f]\n",
        program.size(), p.median, p.low, p.high, f.median, f.low, f.high);
    std::printf("  ratio of medians %.2f, per pair %.2f [%.2f-%.2f] (goal <= 1.3: %s)\n", p.median / f.median,
                r.median, r.low, r.high, verdict(p.median / f.median, 1.3));

    const double pictures = spread(column(program, [](const Sample &s) { return s.pictureKiB; })).median;
    const double pk = spread(column(program, [](const Sample &s) { return s.kib; })).median;
    const double fk = spread(column(floor, [](const Sample &s) { return s.kib; })).median;
    std::printf(
        "peak memory at the page on screen: program %.0f KiB, floor %.0f KiB + pictures loaded %.0f KiB, "
        "ratio %.2f (goal <= 1.2: %s)\n",
        pk, fk, pictures, pk / (fk + pictures), verdict(pk / (fk + pictures), 1.2));
    if (!print.empty() && !floorPrint.empty()) {
        const double prk = spread(column(print, [](const Sample &s) { return s.kib; })).median;
        const double fpk = spread(column(floorPrint, [](const Sample &s) { return s.kib; })).median;
        std::printf(
            "peak memory after a print: program %.0f KiB, floor print %.0f KiB + pictures %.0f KiB, ratio "
            "%.2f (goal <= 1.3: %s)\n",
            prk, fpk, pictures, prk / (fpk + pictures), verdict(prk / (fpk + pictures), 1.3));
    }
    return 0;
}
