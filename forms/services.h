#pragma once

#include "forms/result.h"

#include <QByteArray>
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
struct PrinterList
{
    QStringList names;
    QString defaultEntry = QStringLiteral(",,,");
};

// The print server. Any call may fail (the server cannot be reached, does not answer, the
// printer is gone or refuses the job); the failure's reason is a whole sentence for the user.
class PrinterCatalogue
{
public:
    virtual ~PrinterCatalogue() = default;
    virtual Result<PrinterList> printers() = 0;
    // The sheet a printer takes: its default paper, in the orientation it prints, with its
    // printable area as the margins.
    virtual Result<QPageLayout> paper(const QString &printer) = 0;
    // Sends a finished PDF to a printer as one job of that many copies, printed as it is: never
    // fitted or scaled to the sheet.
    virtual Result<> submit(const QString &printer, const QByteArray &pdf, const QString &title,
                            int copies) = 0;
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

// The real ones: the primary screen, QMessageBox, QFileDialog, QCoreApplication::exit. The print
// server is the program's to add (printing/ holds it), so `printers` is left empty here.
Services systemServices();

} // namespace forms
