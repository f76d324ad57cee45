#pragma once

#include "forms/current_printer.h"
#include "forms/form.h"
#include "forms/services.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

namespace forms {

class MdiFrame;

// The program's forms: single instances addressed by name, each loaded on its first reference
// and kept until it is unloaded; the frame that holds the child forms; the services the forms
// reach the outside world through; and ending the program.
class FormsApp : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<Form *(FormsApp &)>;
    using FrameFactory = std::function<MdiFrame *(FormsApp &)>;

    explicit FormsApp(Services services, QObject *parent = nullptr);
    ~FormsApp() override;

    Services &services() { return services_; }
    // The printer that prints go to, and its copies; what the program sets stays for the run.
    CurrentPrinter &printer() { return printer_; }

    void setFrameFactory(FrameFactory factory) { frameFactory_ = std::move(factory); }
    // A form by name, with where it lives: a child of the frame loads the frame before it is built.
    void registerForm(const QString &name, Form::Placement placement, Factory factory);

    // A reference to a form: loads it when it is not loaded (its Load runs, and a child of the
    // frame is shown as it loads). A child's first reference loads the frame first, and the frame
    // is on the screen, painted, before the child is built. Null only when the form unloaded
    // itself while loading.
    Form *form(const QString &name);
    template <class T> T *form(const QString &name) { return qobject_cast<T *>(form(name)); }
    // The form when it is loaded, without loading it.
    Form *loadedForm(const QString &name) const;
    bool isLoaded(const QString &name) const { return loadedForm(name) != nullptr; }
    QList<Form *> loadedForms() const;

    // The frame; a reference loads and shows it, and returns once its first paint has gone to the
    // window system (or the window system has not shown it within a second).
    MdiFrame *frame();
    MdiFrame *loadedFrame() const;

    void show(const QString &name);
    void hide(const QString &name);

    // The dialog every print request opens; the program names it.
    void setPrinterDialog(const QString &name) { printerDialog_ = name; }
    void showPrinterDialog();
    void unload(Form *form);

    // Closing the frame: the children unload, each Unload running, then the frame.
    void closeFrame();

    // Ends the program at once: no Unload runs and no further handler or tick.
    void endProgram();
    bool hasEnded() const { return ended_; }

    // Modal message box over the frame; no title means the application's.
    void messageBox(const QString &text, MessageIcon icon = MessageIcon::None, const QString &title = {});

    // Every event handler runs inside a scope, so a timer that falls due during one (inside a
    // modal dialog's event loop) ticks only once the handler has returned.
    class HandlerScope
    {
    public:
        explicit HandlerScope(FormsApp &app);
        ~HandlerScope();
        HandlerScope(const HandlerScope &) = delete;
        HandlerScope &operator=(const HandlerScope &) = delete;

    private:
        FormsApp &app_;
    };
    bool inHandler() const { return handlerDepth_ > 0; }
    void afterHandlers(QObject *context, std::function<void()> work);
    // Runs work as an event handler of the forms (no-op once the program has ended).
    void handle(const std::function<void()> &work);

Q_SIGNALS:
    void formLoaded(const QString &name);

private:
    void finishIfNothingLoaded();
    void leaveHandler();

    Services services_;
    CurrentPrinter printer_;
    struct Registration
    {
        Form::Placement placement = Form::Placement::Child;
        Factory factory;
    };

    QString printerDialog_;
    FrameFactory frameFactory_;
    QHash<QString, Registration> registry_;
    QHash<QString, QPointer<Form>> loaded_;
    QStringList loadOrder_;
    QPointer<MdiFrame> frame_;
    bool frameLoading_ = false;
    bool ended_ = false;
    int handlerDepth_ = 0;
    QList<QPair<QPointer<QObject>, std::function<void()>>> deferred_;
};

} // namespace forms
