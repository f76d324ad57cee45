#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace forms {

// The screen as the forms see it: its size in twips and its twips per pixel.
class ScreenInfo
{
public:
    virtual ~ScreenInfo() = default;
    virtual double widthTwips() const = 0;
    virtual double heightTwips() const = 0;
    virtual double twipsPerPixelX() const = 0;
    virtual double twipsPerPixelY() const = 0;
};

enum class MessageIcon { None, Stop };

// Modal message box with an OK button. An empty title shows the application's title.
class MessageBoxes
{
public:
    virtual ~MessageBoxes() = default;
    virtual void show(QWidget *parent, const QString &text, MessageIcon icon, const QString &title) = 0;
};

// The Open and Save As dialogs. A filter is the list of "description|pattern" entries; the first
// is in force when the dialog opens. Returns the chosen path, or nothing when cancelled.
struct FileDialogRequest
{
    QString title;
    QString proposedName;
    QStringList filters; // e.g. "Calibration files (*.cal)|*.cal"
};

class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    virtual std::optional<QString> getSaveFileName(QWidget *parent, const FileDialogRequest &request) = 0;
    virtual std::optional<QString> getOpenFileName(QWidget *parent, const FileDialogRequest &request) = 0;
};

// The installed printers, in one stable order, and the default printer entry in the
// "name,driver,port" form (",,," when there is none).
class PrinterCatalogue
{
public:
    virtual ~PrinterCatalogue() = default;
    virtual QStringList printerNames() const = 0;
    virtual QString defaultPrinterEntry() const = 0;
    // The sheet a printer takes: its default paper and its own minimum margins.
    virtual QPageLayout pageLayout(const QString &printer) const = 0;
    // Sends a finished PDF to a printer as one job of that many copies. False, with the
    // server's reason, when the job did not reach the printer.
    virtual bool submitJob(const QString &printer, const QString &pdfPath, const QString &title, int copies,
                           QString *error) = 0;
};

// Everything the forms reach outside the program through; tests replace any of them.
struct Services
{
    std::shared_ptr<ScreenInfo> screen;
    std::shared_ptr<MessageBoxes> messages;
    std::shared_ptr<FileDialogs> fileDialogs;
    std::shared_ptr<PrinterCatalogue> printers;
    std::function<void()> quit; // ends the event loop once the program has ended
};

// The real ones: the primary screen, QMessageBox, QFileDialog, CUPS through Qt, QCoreApplication::exit.
Services systemServices();

} // namespace forms
