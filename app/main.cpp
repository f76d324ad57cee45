/*
 * Starts the program: once the art resources and forms are registered, it loads the start-up form
 * and runs the event loop only if a frame came of that load.
 */
#include "app/program.h"
#include "art/art.h"
#include "forms/forms_app.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication qapp(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TallyverPrinter"));
    QApplication::setQuitOnLastWindowClosed(false);
    // This must run before the window icon is set, because that icon is read from these resources.
    tallyverInitArt();
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/art/register_icon.png")));

    forms::FormsApp app(programServices());
    registerProgramForms(app);
    app.form(QString::fromLatin1(kStartupForm));
    if (!app.loadedFrame())
        return 0;
    return QApplication::exec();
}
