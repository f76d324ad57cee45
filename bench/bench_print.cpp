// A printed page: the time to produce the job and its size, for the shaded page in its Print
// view and in its Test Print view, against the same page drawn straight onto a PDF with QPainter
// (lines as lines, the picture once). Run by hand: bench_print [iterations]
#include "../tests/support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/forms_app.h"
#include "forms/picture_box.h"
#include "forms/print_request_marker.h"
#include "forms/twips.h"
#include "forms/widget_controls.h"
#include "page/register_page_form.h"
#include "printing/page_image.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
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

// The floor: the same page drawn straight onto a PDF with QPainter: each visible line as a line,
// each text as text, each picture once, the slider as its outline.
qint64 drawStraight(const QString &path, const forms::Form &page)
{
    using forms::toPixels;
    QPdfWriter pdf(path);
    pdf.setResolution(96);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter p(&pdf);
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.setClipRect(page.rect());
    for (const forms::Control *c : page.controls()) {
        if (!c->isVisible())
            continue;
        const QRect r = toPixels(forms::TwipsRect{c->left(), c->top(), c->width(), c->height()});
        if (const auto *line = qobject_cast<const forms::LineControl *>(c)) {
            QPen pen(Qt::black);
            pen.setWidth(line->borderWidth());
            p.setPen(pen);
            p.drawLine(toPixels(line->x1()), toPixels(line->y1()), toPixels(line->x2()),
                       toPixels(line->y2()));
        } else if (const auto *box = qobject_cast<const forms::PictureBox *>(c)) {
            p.fillRect(r, box->backColor());
            if (!box->picture().isNull())
                p.drawPixmap(r.topLeft(), box->picture());
        } else if (qobject_cast<const forms::SliderControl *>(c)) {
            p.setPen(Qt::black);
            p.drawRect(r.adjusted(0, 0, -1, -1));
        } else if (!c->text().isEmpty()) {
            p.setPen(Qt::black);
            p.drawText(r, Qt::TextWordWrap, c->text());
        }
    }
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
    const QString floorPath = dir.filePath(QStringLiteral("floor.pdf"));

    auto printPage = [&] {
        fakes.printers->jobs.clear();
        (void)printing::printPageImage(*page, QStringLiteral("Bench"), 1, *app.services().printers);
        return qint64(fakes.printers->jobs.isEmpty() ? 0 : fakes.printers->jobs.first().pdf.size());
    };

    auto floor = [&] { return drawStraight(floorPath, *page); };
    page->menu(QStringLiteral("mnuPrint"))->trigger();
    const Figure print = measure(iterations, printPage);
    const Figure floorPrint = measure(iterations, floor);
    page->afterPrint();
    page->menu(QStringLiteral("mnutestPrint"))->trigger();
    const Figure test = measure(iterations, printPage);
    const Figure floorTest = measure(iterations, floor);

    auto line = [](const char *what, const Figure &f, const Figure &floor) {
        std::printf("%-16s %7.2f ms %8lld bytes | floor %7.2f ms %8lld bytes | ratio time %.2f size %.2f "
                    "(target <= 1.5)\n",
                    what, f.ms, static_cast<long long>(f.bytes), floor.ms,
                    static_cast<long long>(floor.bytes), f.ms / floor.ms,
                    double(f.bytes) / double(floor.bytes));
    };
    line("Print view", print, floorPrint);
    line("Test Print view", test, floorTest);
    return 0;
}
