#include "forms/page_printer.h"

#include "forms/form.h"
#include "forms/picture_box.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "forms/widget_controls.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QTemporaryDir>

namespace forms {

namespace {

QString resolvePrinter(const CurrentPrinter &printer, const PrinterCatalogue &printers)
{
    if (!printer.deviceName().isEmpty())
        return printer.deviceName();
    // The default printer entry reads "name,driver,port".
    const Result<PrinterList> list = const_cast<PrinterCatalogue &>(printers).printers();
    return list.ok() ? list->defaultEntry.section(QLatin1Char(','), 0, 0) : QString();
}

// The controls that draw themselves onto paper rather than through their widget.
struct PaperControls
{
    QHash<const QWidget *, const PictureBox *> boxes;
    QHash<const QWidget *, const SliderControl *> sliders;
};

PaperControls paperControlsOf(const Form &form)
{
    PaperControls out;
    for (const Control *c : form.controls()) {
        if (const auto *box = qobject_cast<const PictureBox *>(c))
            out.boxes.insert(box->widget(), box);
        else if (const auto *slider = qobject_cast<const SliderControl *>(c))
            out.sliders.insert(slider->widget(), slider);
    }
    return out;
}

// The visible child widgets of a form or picture box, bottom first. A picture box paints itself
// straight onto the page (its picture once, at its own size) and a slider its outline; any other
// control is recorded as a picture of vectors first, since Qt draws a widget onto a printer
// through a bitmap of it.
void printChildren(QPainter &painter, const QWidget &parent, const PaperControls &paper)
{
    for (QObject *child : parent.children()) {
        auto *w = qobject_cast<QWidget *>(child);
        if (!w || w->isHidden() || w->isWindow())
            continue;
        painter.save();
        painter.translate(w->pos());
        painter.setClipRect(w->rect(), Qt::IntersectClip);
        if (const PictureBox *box = paper.boxes.value(w)) {
            box->paint(painter);
            printChildren(painter, *w, paper);
        } else if (const SliderControl *slider = paper.sliders.value(w)) {
            slider->paintOutline(painter);
        } else {
            QPicture vectors;
            QPainter recorder(&vectors);
            w->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
            recorder.end();
            painter.drawPicture(0, 0, vectors);
        }
        painter.restore();
    }
}

} // namespace

PrintOutcome printPageImage(Form &form, const CurrentPrinter &printer, PrinterCatalogue &printers)
{
    const QString device = resolvePrinter(printer, printers);
    if (device.isEmpty())
        return {false, QStringLiteral("There is no default printer.")};
    const Result<PrinterList> list = printers.printers();
    if (!list.ok())
        return {false, list.error()};
    if (!list->names.contains(device))
        return {false, QStringLiteral("The printer \"%1\" is not available.").arg(device)};

    QTemporaryDir dir;
    if (!dir.isValid())
        return {false, QStringLiteral("No room for the print job: %1").arg(dir.errorString())};
    const QString pdfPath = dir.filePath(QStringLiteral("page.pdf"));

    // The page is drawn as PDF on the printer's own sheet, so the print server gets vectors for
    // lines and text and each picture once, at its own size.
    // At 96 dots to the inch one logical pixel is one dot (15 twips): lines and text stay vectors
    // and pictures keep their own size, with no scaled copy of the whole form in between.
    QPrinter pdf(QPrinter::ScreenResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pdfPath);
    pdf.setFullPage(false);
    const Result<QPageLayout> paper = printers.paper(device);
    if (!paper.ok())
        return {false, paper.error()};
    pdf.setPageLayout(*paper);
    pdf.setCreator(QStringLiteral("TallyverPrinter"));
    pdf.setDocName(form.caption());

    QPainter painter;
    if (!painter.begin(&pdf))
        return {false, QStringLiteral("The page could not be prepared for printing.")};
    const double scale = pdf.resolution() / double(kTwipsPerInch / kTwipsPerPixel);
    if (!qFuzzyCompare(scale, 1.0))
        painter.scale(scale, scale);
    // Pictures go onto the page as they are: the default would store them as JPEG, greying the
    // rules of the register page.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.setClipRect(form.rect());
    form.paintSurface(painter);
    printChildren(painter, form, paperControlsOf(form));
    painter.end();

    QFile file(pdfPath);
    if (!file.open(QIODevice::ReadOnly))
        return {false, QStringLiteral("The page could not be prepared for printing.")};
    const Result<> sent = printers.submit(device, file.readAll(), form.caption(), printer.copies());
    if (!sent.ok())
        return {false,
                QStringLiteral("The printer \"%1\" did not take the job: %2").arg(device, sent.error())};
    return {true, QString()};
}

} // namespace forms
