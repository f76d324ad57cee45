#include "printing/page_image.h"

#include "forms/form.h"
#include "forms/services.h"
#include "forms/twips.h"
#include "forms/widget_control.h"

#include <QBuffer>
#include <QHash>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

namespace printing {

namespace {

// One logical pixel of a form is 15 twips: 96 of them to the inch.
constexpr int kPixelsPerInch = forms::kTwipsPerInch / forms::kTwipsPerPixel;

using PaperControls = QHash<const QWidget *, const forms::WidgetControl *>;

PaperControls paperControlsOf(const forms::Form &form)
{
    PaperControls out;
    for (const forms::Control *c : form.controls())
        if (const auto *w = qobject_cast<const forms::WidgetControl *>(c))
            out.insert(w->widget(), w);
    return out;
}

// The visible controls among a form's or a picture box's child widgets that reach into the area
// (in the parent's coordinates), bottom first, each painting itself onto the paper; the controls
// inside a picture box follow the box. A control that lies wholly outside the area does not go
// onto the page at all.
void paintChildren(QPainter &painter, const QWidget &parent, const QRect &area, const PaperControls &paper)
{
    for (const QObject *child : parent.children()) {
        const auto *w = qobject_cast<const QWidget *>(child);
        const forms::WidgetControl *control = paper.value(w);
        if (!control || w->isHidden() || !w->geometry().intersects(area))
            continue;
        painter.save();
        painter.translate(w->pos());
        painter.setClipRect(w->rect(), Qt::IntersectClip);
        control->paintOnPaper(painter);
        paintChildren(painter, *w, area.translated(-w->pos()).intersected(w->rect()), paper);
        painter.restore();
    }
}

} // namespace

forms::Result<QByteArray> pageImage(const forms::Form &form, const QPageLayout &sheet)
{
    const forms::Failure notPrepared{QStringLiteral("The page could not be prepared for printing.")};
    QByteArray pdf;
    QBuffer out(&pdf);
    if (!out.open(QIODevice::WriteOnly))
        return notPrepared;
    {
        // The writer lays the page out on the sheet with its printable area as the margins and
        // puts the painter's origin at that area's top-left corner; at 96 dots to the inch one
        // dot is one pixel of the form.
        QPdfWriter writer(&out);
        writer.setResolution(kPixelsPerInch);
        if (!sheet.isValid() || !writer.setPageLayout(sheet))
            return notPrepared;
        writer.setCreator(QStringLiteral("TallyverPrinter"));
        writer.setTitle(form.caption());

        const QRect printable(QPoint(), sheet.paintRectPixels(kPixelsPerInch).size());
        const QRect area = form.rect().intersected(printable);
        QPainter painter;
        if (!painter.begin(&writer))
            return notPrepared;
        // Pictures go onto the page as they are: the default would store them as JPEG, greying
        // the rules of the register page.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.setClipRect(area);
        form.paintSurface(painter, area);
        paintChildren(painter, form, area, paperControlsOf(form));
        if (!painter.end())
            return notPrepared;
    }
    out.close();
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF"))
        return notPrepared;
    return pdf;
}

forms::Result<> printPageImage(const forms::Form &form, const QString &printer, int copies,
                               forms::PrinterCatalogue &catalogue)
{
    const forms::Result<QPageLayout> sheet = catalogue.paper(printer);
    if (!sheet)
        return forms::Failure{sheet.error()};
    const forms::Result<QByteArray> pdf = pageImage(form, *sheet);
    if (!pdf)
        return forms::Failure{pdf.error()};
    return catalogue.submit(printer, *pdf, form.caption(), copies);
}

} // namespace printing
