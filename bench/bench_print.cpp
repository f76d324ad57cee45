// A printed page: the time to produce the job and its size, for the shaded page in its Print
// view and in its Test Print view, against the same page drawn straight onto a PDF with QPainter
// (lines as lines, the picture once). Run by hand: bench_print [iterations]
#include "../tests/support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/page_printer.h"
#include "forms/twips.h"
#include "page/print_views.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Figure
{
    double ms;
    qint64 bytes;
};

Figure measure(int iterations, const std::function<qint64()> &printOnce)
{
    std::vector<double> times;
    qint64 bytes = 0;
    for (int i = 0; i < iterations; ++i) {
        QElapsedTimer clock;
        clock.start();
        bytes = printOnce();
        times.push_back(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], bytes};
}

// The floor: the shaded page's picture and its outline, fold line and labels drawn directly.
qint64 drawStraight(const QString &path, bool withPicture, int outlineWidth)
{
    using forms::toPixels;
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(path);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&pdf);
    static const QPixmap page(QStringLiteral(":/art/shaded_page.png"));
    static const QPixmap cut(QStringLiteral(":/art/cut_label.png"));
    static const QPixmap turned(QStringLiteral(":/art/cut_label_turned.png"));
    if (withPicture)
        p.drawPixmap(toPixels(1950) + 1, toPixels(3750) + 1, page);
    QPen pen(Qt::black);
    pen.setWidth(outlineWidth);
    p.setPen(pen);
    p.drawLine(0, toPixels(3750), toPixels(12705), toPixels(3750));
    p.drawLine(0, toPixels(11910), toPixels(12645), toPixels(11910));
    p.drawLine(toPixels(1950), 0, toPixels(1950), toPixels(14800));
    p.drawLine(toPixels(9735), 0, toPixels(9735), toPixels(14800));
    pen.setWidth(1);
    pen.setStyle(Qt::DashDotLine);
    p.setPen(pen);
    p.drawLine(toPixels(1455), toPixels(7830), toPixels(9750), toPixels(7830));
    for (int x : {480, 11025})
        p.drawPixmap(toPixels(x), toPixels(3420), cut);
    for (int x : {1605, 9825})
        p.drawPixmap(toPixels(x), toPixels(2460), turned);
    p.drawText(toPixels(360), toPixels(7750), toPixels(1020), toPixels(225), Qt::AlignHCenter, QStringLiteral("Fold / Staple"));
    p.end();
    return QFileInfo(path).size();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    tallyverInitArt();
    const int iterations = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 30;

    testing::FakeServices fakes;
    fakes.printers->names = {QStringLiteral("Bench")};
    fakes.printers->entry = QStringLiteral("Bench,,,");
    forms::FormsApp app(fakes.services());
    registerProgramForms(app);
    forms::Form *page = app.form(QString::fromLatin1(kStartupForm));
    QTemporaryDir dir;

    auto printPage = [&] {
        fakes.printers->jobs.clear();
        forms::printPageImage(*page, app.printer(), *app.services().printers);
        return qint64(fakes.printers->jobs.isEmpty() ? 0 : fakes.printers->jobs.first().pdf.size());
    };

    requestPrint(*page, PrintRequest::Print, true);
    const Figure print = measure(iterations, printPage);
    restoreEditView(*page);
    requestPrint(*page, PrintRequest::TestPrint, true);
    const Figure test = measure(iterations, printPage);
    const QString floorPath = dir.filePath(QStringLiteral("floor.pdf"));
    const Figure floorPrint = measure(iterations, [&] { return drawStraight(floorPath, true, 1); });
    const Figure floorTest = measure(iterations, [&] { return drawStraight(floorPath, false, 2); });

    auto line = [](const char *what, const Figure &f, const Figure &floor) {
        std::printf("%-16s %7.2f ms %8lld bytes | floor %7.2f ms %8lld bytes | ratio time %.2f size %.2f "
                    "(target <= 1.5)\n",
                    what, f.ms, static_cast<long long>(f.bytes), floor.ms, static_cast<long long>(floor.bytes),
                    f.ms / floor.ms, double(f.bytes) / double(floor.bytes));
    };
    line("Print view", print, floorPrint);
    line("Test Print view", test, floorTest);
    return 0;
}
