// A whole print of the shaded page through a private CUPS server, from the dialog's Print button
// to the job accepted by the server, against a floor that draws the same visible controls straight
// onto a QPdfWriter with QPainter (lines as lines, text as text, each picture once, the slider as
// its outline) and sends the file with cupsPrintFile2 to the same queue. Runs interleaved; each
// job is waited for, untimed, before the next run. Run by hand: bench_print [runs] [queue]
// (queue: one of the fixture's, default the raw queue Bench).
#include "../tests/integration/cups/cups_spool.h"
#include "../tests/support/fake_services.h"
#include "app/program.h"
#include "art/art.h"
#include "forms/drawn_controls.h"
#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/picture_box.h"
#include "forms/twips.h"
#include "forms/widget_controls.h"
#include "printing/printer_selection_dialog.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cups/cups.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Spread
{
    double median;
    double low;
    double high;
};

Spread spreadOf(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

// The private server: the tests' fixture in a folder of its own, on a port of its own.
class PrivateServer
{
public:
    explicit PrivateServer(const QString &queue) : queue_(queue)
    {
        port_ = QString::number(25000 + getpid() % 2000);
        // The server runs its filters as another user, who must be able to enter the folder.
        ok_ = dir_.isValid() &&
              QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                     QFile::ExeOther) &&
              fixture({"start", dir_.path(), port_, queue + ":default"});
        qputenv("CUPS_SERVER", ("127.0.0.1:" + port_).toUtf8());
        qputenv("CUPS_SERVERROOT", (dir_.path() + "/client").toUtf8());
        qputenv("HOME", (dir_.path() + "/home").toUtf8());
        qunsetenv("LPDEST");
        qunsetenv("PRINTER");
    }
    ~PrivateServer()
    {
        if (ok_)
            fixture({"stop", dir_.path()});
    }
    bool ok() const { return ok_; }
    QString dir() const { return dir_.path(); }

private:
    static bool fixture(const QStringList &args)
    {
        return QProcess::execute("bash", QStringList{QStringLiteral(TALLYVER_CUPS_FIXTURE)} + args) == 0;
    }

    QString queue_;
    QString port_;
    QTemporaryDir dir_;
    bool ok_ = false;
};

// The floor's page: each visible control of the page drawn straight onto the PDF.
void drawStraight(QPainter &p, const forms::Form &page)
{
    using forms::toPixels;
    p.setRenderHint(QPainter::LosslessImageRendering);
    p.setClipRect(page.rect());
    for (const forms::Control *c : page.controls()) {
        if (!c->isVisible())
            continue;
        const QRect r = toPixels(forms::TwipsRect{c->left(), c->top(), c->width(), c->height()});
        if (!r.intersects(page.rect()))
            continue;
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
}

// The floor's print: the page onto a PDF on the queue's sheet, then the file to the queue.
bool printStraight(const forms::Form &page, const QPageLayout &sheet, const QString &queue)
{
    QByteArray pdf;
    {
        QBuffer out(&pdf);
        out.open(QIODevice::WriteOnly);
        QPdfWriter writer(&out);
        writer.setResolution(96);
        writer.setPageLayout(sheet);
        QPainter p(&writer);
        drawStraight(p, page);
    }
    QTemporaryFile file;
    if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
        return false;
    return cupsPrintFile2(CUPS_HTTP_DEFAULT, queue.toUtf8().constData(),
                          file.fileName().toLocal8Bit().constData(), "floor", 0, nullptr) > 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const int runs = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 20;
    const QString queue = argc >= 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("Bench");
    PrivateServer server(queue);
    QApplication qapp(argc, argv);
    if (!server.ok()) {
        std::fprintf(stderr, "bench_print: the private CUPS server did not start\n");
        return 1;
    }
    tallyverInitArt();
    const CupsSpool spool(server.dir());

    testing::FakeServices fakes; // message boxes that only record
    forms::FormsApp app(fakes.servicesWith(programServices().printers));
    registerProgramForms(app);
    forms::Form *page = app.form(QString::fromLatin1(kStartupForm));
    page->bindTimer("Timer1").tick();
    const QString dialogName = QString::fromLatin1(PrinterSelection4::kName);
    QAction &print = page->bindMenu("mnuPrint");

    // One run of each side: the time of the print alone, then the job waited for.
    auto program = [&]() -> double {
        print.trigger();
        auto *dialog = qobject_cast<PrinterSelection4 *>(app.loadedForm(dialogName));
        if (!dialog)
            qFatal("the printer dialog did not open: %s", qPrintable(fakes.messages->shown.value(0).text));
        auto *button = qobject_cast<QPushButton *>(dialog->button(QStringLiteral("cmdPrint"))->widget());
        const int before = spool.lastJobId(queue);
        QElapsedTimer clock;
        clock.start();
        button->click();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (app.loadedForm(dialogName) || !spool.waitForJobAfter(queue, before))
            qFatal("the program's job did not arrive: %s", qPrintable(fakes.messages->shown.value(0).text));
        return ms;
    };
    const forms::Result<QPageLayout> sheet = app.services().printers->paper(queue);
    if (!sheet)
        qFatal("no paper for %s: %s", qPrintable(queue), qPrintable(sheet.error()));
    auto floor = [&]() -> double {
        // The same view as the program prints: the page in its Print view, the dialog away.
        print.trigger();
        app.unload(app.loadedForm(dialogName));
        const int before = spool.lastJobId(queue);
        QElapsedTimer clock;
        clock.start();
        const bool sent = printStraight(*page, *sheet, queue);
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        if (!sent || !spool.waitForJobAfter(queue, before))
            qFatal("the floor's job did not arrive: %s", cupsLastErrorString());
        page->afterPrint();
        return ms;
    };

    program(); // opens the print server's module and warms both sides
    floor();
    std::vector<double> programMs, floorMs;
    for (int i = 0; i < runs; ++i) {
        if (i % 2 == 0) {
            programMs.push_back(program());
            floorMs.push_back(floor());
        } else {
            floorMs.push_back(floor());
            programMs.push_back(program());
        }
    }
    const Spread p = spreadOf(programMs);
    const Spread f = spreadOf(floorMs);
    std::printf("whole print to %s, %d runs: program median %.2f ms (%.2f-%.2f), floor median %.2f ms "
                "(%.2f-%.2f), ratio %.2f (target <= 1.3)\n",
                qPrintable(queue), runs, p.median, p.low, p.high, f.median, f.low, f.high,
                p.median / f.median);
    return 0;
}
