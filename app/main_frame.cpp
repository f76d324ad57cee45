/*
 * Builds the main frame with a fixed geometry and a wait caption. On load it shows the spacer form
 * and moves it to the frame's top-left corner; on unload it only hides the frame.
 */
#include "app/main_frame.h"

#include "app/spacer_form.h"
#include "forms/form.h"
#include "forms/forms_app.h"

#include <QIcon>

MainFrame::MainFrame(forms::FormsApp &app)
    : forms::MdiFrame(app, QString::fromLatin1(kName), {75, 450, 15240, 10590},
                      QStringLiteral("    Please Wait......."))
{
    setWindowIcon(QIcon(QStringLiteral(":/art/register_icon.png")));
}

void MainFrame::onLoad()
{
    const QString spacer = QString::fromLatin1(SpacerForm::kName);
    app().show(spacer);
    app().form(spacer)->moveTo(0, 0);
}

void MainFrame::onUnload()
{
    hide();
}
