/*
 * Gives the real implementations behind Services: the primary screen at a fixed 15 twips per
 * pixel, a modal QMessageBox, Qt's own file dialog with the program's filters translated, and
 * QCoreApplication::exit for quit. The printers member stays unset, so a caller must supply the
 * print server before printing.
 */
#include "forms/services.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>

namespace forms {

namespace {

class SystemScreen final : public ScreenInfo
{
public:
    // A screen 1920 pixels wide is 28800 twips.
    double widthTwips() const override { return size().width() * 15.0; }
    double heightTwips() const override { return size().height() * 15.0; }
    double twipsPerPixelX() const override { return 15.0; }
    double twipsPerPixelY() const override { return 15.0; }

private:
    static QSize size()
    {
        // primaryScreen can be null when there is no screen, so it is checked before use.
        const QScreen *screen = QGuiApplication::primaryScreen();
        return screen ? screen->geometry().size() : QSize();
    }
};

class SystemMessageBoxes final : public MessageBoxes
{
public:
    void show(QWidget *parent, const QString &text, MessageIcon icon, const QString &title) override
    {
        // Stop becomes the critical icon and any other value no icon; an empty title is replaced
        // by the program's name.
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
        // "Calibration files (*.cal)|*.cal" stays "Calibration files (*.cal)"; "All files|*.*"
        // becomes "All files (*)"; "Text|*.txt" becomes "Text (*.txt)". An entry without '|' has
        // an empty pattern, which every description contains, so it passes as its description
        // alone.
        const QString description = entry.section(QLatin1Char('|'), 0, 0);
        const QString pattern = entry.section(QLatin1Char('|'), 1, 1);
        if (pattern == QLatin1String("*.*"))
            out << description + QStringLiteral(" (*)");
        else if (description.contains(pattern))
            out << description;
        else
            out << description + QStringLiteral(" (") + pattern + QLatin1Char(')');
    }
    // Qt's name-filter string separates filters with ";;", keeping the request's order, so the
    // first entry is the one in force when the dialog opens.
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
        // Saving accepts a name that does not exist yet; opening needs a file that already exists.
        dialog.setFileMode(mode == QFileDialog::AcceptSave ? QFileDialog::AnyFile
                                                           : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilter(qtFilter(request.filters));
        if (!request.proposedName.isEmpty())
            dialog.selectFile(request.proposedName);
        // Cancelling, or accepting with no file selected, gives no path; otherwise the first
        // selected file is returned.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().constFirst();
    }
};

} // namespace

Services systemServices()
{
    Services s;
    s.screen = std::make_shared<SystemScreen>();
    s.messages = std::make_shared<SystemMessageBoxes>();
    s.fileDialogs = std::make_shared<SystemFileDialogs>();
    s.quit = [] { QCoreApplication::exit(0); };
    return s;
}

} // namespace forms
