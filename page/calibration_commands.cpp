#include "page/calibration_commands.h"

#include "forms/form.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/mdi_frame.h"
#include "forms/text_box.h"
#include "page/calibration_file.h"

#include <QAction>

CalibrationCommands::CalibrationCommands(forms::Form &page)
    : QObject(&page), page_(page), controls_{
                                       .saveAs = page.bindMenu("mnusave"),
                                       .open = page.bindMenu("mnuopen"),
                                       .offsetBox = page.bind<forms::TextBox>("Text1"),
                                       .loadedOffset = page.bindTimer("Timer3"),
                                   }
{
    connect(&controls_.saveAs, &QAction::triggered, this,
            [this] { page_.app().handle([this] { saveAs(); }); });
    connect(&controls_.open, &QAction::triggered, this, [this] { page_.app().handle([this] { open(); }); });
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
    if (const forms::Result<> saved = calibration::saveFile(*path, controls_.offsetBox.text()); !saved) {
        // A silent failure would pass for a saved calibration.
        app.messageBox(saved.error(), forms::MessageIcon::Stop);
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
    const std::optional<QString> path = app.services().fileDialogs->getOpenFileName(frame, request);
    if (!path) {
        // Cancelled: the caption empties and Timer3 then applies whatever Text1 still holds.
        frame->setCaption(QString());
        controls_.loadedOffset.setEnabled(true);
        return;
    }

    // The file is read before the caption changes, so that a file that cannot be read never
    // shows as the open one. Nothing is handled before this command returns, so Timer3 still
    // ticks after Text1 holds the opened text.
    const forms::Result<QString> text = calibration::openFile(*path);
    if (text)
        frame->setCaption(*path);
    controls_.loadedOffset.setEnabled(true);
    if (!text) {
        app.messageBox(text.error(), forms::MessageIcon::Stop);
        return;
    }
    controls_.offsetBox.setText(*text);
}
