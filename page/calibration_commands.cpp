#include "page/calibration_commands.h"

#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "forms/text_box.h"
#include "page/calibration_file.h"

CalibrationCommands::CalibrationCommands(forms::Form &page) : QObject(&page), page_(page)
{
    page.onMenu(QStringLiteral("mnusave"), [this] { saveAs(); });
    page.onMenu(QStringLiteral("mnuopen"), [this] { open(); });
}

void CalibrationCommands::saveAs()
{
    forms::FormsApp &app = page_.app();
    forms::MdiFrame *frame = app.frame();
    const forms::FileDialogRequest request{
        .title = QStringLiteral("Save con (Calibration) files only"),
        .proposedName = frame->caption(),
        .filters = {QStringLiteral("Calibration files (*.cal)|*.cal")},
    };
    const std::optional<QString> path = app.services().fileDialogs->getSaveFileName(frame, request);
    if (!path)
        return; // cancelled: nothing is written and nothing changes

    // Read after the dialog has closed: the text the box holds now is what is kept.
    QString error;
    if (!calibration::saveFile(*path, page_.textBox(QStringLiteral("Text1"))->text(), &error)) {
        // A silent failure would pass for a saved calibration.
        app.messageBox(error, forms::MessageIcon::Stop);
    }
}

void CalibrationCommands::open()
{
    forms::FormsApp &app = page_.app();
    forms::MdiFrame *frame = app.frame();
    const forms::FileDialogRequest request{
        .title = QStringLiteral("Open Calibration files only"),
        .proposedName = QString(),
        .filters = {QStringLiteral("Calibration files (*.cal)|*.cal"),
                    QStringLiteral("text files (*.txt)|*.txt"), QStringLiteral("All files(*.*)|*.*")},
    };
    // A cancelled dialog leaves the name empty, and the steps below still run on it.
    const QString path = app.services().fileDialogs->getOpenFileName(frame, request).value_or(QString());

    // The caption and Timer3 come before the file is read, so they hold also when the dialog
    // was cancelled or the file cannot be read: Timer3 then applies whatever Text1 still holds.
    frame->setCaption(path);
    page_.timer(QStringLiteral("Timer3"))->setEnabled(true);

    // Any failure to read ends the command without a word.
    if (const std::optional<QString> text = calibration::openFile(path))
        page_.textBox(QStringLiteral("Text1"))->setText(*text);
}
