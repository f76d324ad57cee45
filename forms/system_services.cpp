#include "forms/services.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QTemporaryFile>

#include <cups/cups.h>

namespace forms {

namespace {

class SystemScreen final : public ScreenInfo
{
public:
    double widthTwips() const override { return size().width() * 15.0; }
    double heightTwips() const override { return size().height() * 15.0; }
    double twipsPerPixelX() const override { return 15.0; }
    double twipsPerPixelY() const override { return 15.0; }

private:
    static QSize size()
    {
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize();
    }
};

class SystemMessageBoxes final : public MessageBoxes
{
public:
    void show(QWidget *parent, const QString &text, MessageIcon icon, const QString &title) override
    {
        QMessageBox box(icon == MessageIcon::Stop ? QMessageBox::Critical : QMessageBox::NoIcon,
                        title.isEmpty() ? QStringLiteral("TallyverPrinter") : title, text, QMessageBox::Ok,
                        parent);
        box.exec();
    }
};

// Qt reads a filter's patterns from the parentheses at its end. Our descriptions carry their
// pattern already ("Calibration files (*.cal)"), so they stay as they are; only "*.*", which on
// Linux would leave out every name without a dot, is given to Qt as "*".
QString qtFilter(const QStringList &filters)
{
    QStringList out;
    for (const QString &entry : filters) {
        const QString description = entry.section(QLatin1Char('|'), 0, 0);
        const QString pattern = entry.section(QLatin1Char('|'), 1, 1);
        if (pattern == QLatin1String("*.*"))
            out << description + QStringLiteral(" (*)");
        else if (description.contains(pattern))
            out << description;
        else
            out << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

class SystemFileDialogs final : public FileDialogs
{
public:
    std::optional<QString> getSaveFileName(QWidget *parent, const FileDialogRequest &request) override
    {
        return run(parent, request, QFileDialog::AcceptSave);
    }
    std::optional<QString> getOpenFileName(QWidget *parent, const FileDialogRequest &request) override
    {
        return run(parent, request, QFileDialog::AcceptOpen);
    }

private:
    static std::optional<QString> run(QWidget *parent, const FileDialogRequest &request,
                                      QFileDialog::AcceptMode mode)
    {
        QFileDialog dialog(parent, request.title);
        dialog.setAcceptMode(mode);
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilter(qtFilter(request.filters));
        if (!request.proposedName.isEmpty())
            dialog.selectFile(request.proposedName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

class CupsPrinterCatalogue final : public PrinterCatalogue
{
public:
    Result<PrinterList> printers() override
    {
        PrinterList list;
        list.names = QPrinterInfo::availablePrinterNames();
        // The user's default destination as the CUPS clients choose it (their own lpoptions
        // first, then the server's), in the "name,driver,port" form of a printer entry.
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (!info.isNull())
            list.defaultEntry = info.printerName() + QLatin1Char(',') +
                                info.makeAndModel().remove(QLatin1Char(',')) + QStringLiteral(",cups");
        return list;
    }

    Result<QPageLayout> paper(const QString &printer) override
    {
        QPrinter device(QPrinterInfo::printerInfo(printer), QPrinter::HighResolution);
        QPageLayout layout = device.pageLayout();
        layout.setOrientation(QPageLayout::Portrait);
        layout.setMargins(layout.minimumMargins());
        return layout;
    }

    Result<> submit(const QString &printer, const QByteArray &pdf, const QString &title, int copies) override
    {
        QTemporaryFile file;
        if (!file.open() || file.write(pdf) != pdf.size() || !file.flush())
            return Failure{file.errorString()};
        cups_option_t *options = nullptr;
        int count = cupsAddOption("copies", QByteArray::number(copies).constData(), 0, &options);
        count = cupsAddOption("document-format", "application/pdf", count, &options);
        const int job = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.toLocal8Bit().constData(),
                                       QFile::encodeName(file.fileName()).constData(),
                                       title.toUtf8().constData(), count, options);
        cupsFreeOptions(count, options);
        if (job > 0)
            return {};
        return Failure{QString::fromUtf8(cupsLastErrorString())};
    }
};

} // namespace

Services systemServices()
{
    Services s;
    s.screen = std::make_shared<SystemScreen>();
    s.messages = std::make_shared<SystemMessageBoxes>();
    s.fileDialogs = std::make_shared<SystemFileDialogs>();
    s.printers = std::make_shared<CupsPrinterCatalogue>();
    s.quit = [] { QCoreApplication::exit(0); };
    return s;
}

} // namespace forms
