#pragma once

#include "forms/form.h"
#include "forms/list_view.h"
#include "forms/widget_controls.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <QTemporaryDir>

// Reading a printed job back the way a user would look at it: the page rasterised at 96 dpi
// (one pixel is 15 twips) with poppler's pdftoppm, and what poppler's other tools say of it.
namespace printed_page {

// A job's bytes as a file poppler's tools can read, for as long as it lives.
struct PdfFile
{
    explicit PdfFile(const QByteArray &pdf) : path(dir.filePath(QStringLiteral("job.pdf")))
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(pdf);
    }
    QTemporaryDir dir;
    QString path;
};

// Page 1 of a PDF file at 96 dpi.
inline QImage rasterise(const QString &pdfPath)
{
    QTemporaryDir dir;
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                       QStringLiteral("-singlefile"), pdfPath, dir.filePath("page")});
    return QImage(dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
}

inline QImage rasterise(const QByteArray &pdf)
{
    return rasterise(PdfFile(pdf).path);
}

// What a poppler tool prints for a PDF file.
inline QString poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The rows of `pdfimages -list` past its header, one per image the PDF carries.
inline QStringList imageRows(const QString &pdfPath)
{
    return poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdfPath})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
        .mid(2);
}

// The sizes ("566x615") of the images a PDF carries.
inline QStringList imageSizes(const QString &pdfPath)
{
    QStringList out;
    for (const QString &row : imageRows(pdfPath)) {
        const QStringList f = row.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        out << f[3] + QLatin1Char('x') + f[4];
    }
    return out;
}

inline bool dark(const QImage &img, int x, int y)
{
    return qGray(img.pixel(x, y)) < 128;
}

inline int darkIn(const QImage &img, const QRect &r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += dark(img, x, y);
    return n;
}

// The first dark pixel down a column (across a row) from one place to another, -1 when none.
inline int firstDarkRow(const QImage &img, int x, int from, int to)
{
    for (int y = from; y <= to; ++y)
        if (dark(img, x, y))
            return y;
    return -1;
}

inline int firstDarkColumn(const QImage &img, int y, int from, int to)
{
    for (int x = from; x <= to; ++x)
        if (dark(img, x, y))
            return x;
    return -1;
}

// In the printer dialog: selects the row of a printer and sets the number of copies.
inline void choosePrinter(forms::Form &dialog, const QString &printer, int copies)
{
    forms::ListViewControl *list = dialog.listView(QStringLiteral("PrinterList"));
    for (int pos = 1; pos <= list->count(); ++pos)
        if (list->itemText(pos) == printer)
            list->selectItem(pos);
    dialog.scrollBar(QStringLiteral("VScroll1"))->setValue(-copies);
}

} // namespace printed_page
