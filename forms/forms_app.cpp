#include "forms/forms_app.h"

#include "forms/form.h"
#include "forms/mdi_frame.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

namespace forms {

namespace {

// How long the frame waits at most for the window system to show it before it goes on.
constexpr int kFirstPaintWaitMs = 1000;

// Ends a wait once the watched window has painted.
class PaintWatch : public QObject
{
public:
    bool painted = false;
    QEventLoop *loop = nullptr;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            painted = true;
            if (loop)
                loop->quit();
        }
        return false;
    }
};

// Shows a window and returns once its first paint has gone to the window system. A window the
// window system has not exposed yet paints when it is; until then only the window system's
// events run here, no input, so no handler of the forms can run before the caller goes on.
void showPainted(QWidget *window)
{
    PaintWatch watch;
    window->installEventFilter(&watch);
    window->show();
    QWindow *handle = window->windowHandle();
    if (!watch.painted && handle && handle->isExposed()) {
        window->repaint();
    } else if (!watch.painted && handle) {
        QEventLoop loop;
        watch.loop = &loop;
        QTimer::singleShot(kFirstPaintWaitMs, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    window->removeEventFilter(&watch);
    // The paint is flushed as it ends; the round trip makes sure the server has drawn it before
    // the caller keeps the program busy.
    if (watch.painted)
        QGuiApplication::sync();
}

} // namespace

FormsApp::FormsApp(Services services, QObject *parent) : QObject(parent), services_(std::move(services)) {}

FormsApp::~FormsApp()
{
    // Forms are windows without a Qt parent (the children are detached from the frame first).
    const QList<QPointer<Form>> forms = loaded_.values();
    delete frame_.data();
    for (const QPointer<Form> &f : forms)
        delete f.data();
}

void FormsApp::registerForm(const QString &name, Form::Placement placement, Factory factory)
{
    registry_.insert(name, {placement, std::move(factory)});
}

Form *FormsApp::loadedForm(const QString &name) const
{
    return loaded_.value(name).data();
}

QList<Form *> FormsApp::loadedForms() const
{
    QList<Form *> out;
    for (const QString &name : loadOrder_)
        if (Form *f = loadedForm(name))
            out.append(f);
    return out;
}

MdiFrame *FormsApp::loadedFrame() const
{
    return frame_.data();
}

MdiFrame *FormsApp::frame()
{
    if (!frame_ && !ended_) {
        Q_ASSERT(frameFactory_);
        frame_ = frameFactory_(*this);
        // The frame's Load runs to its end before any child's, and the frame shows after it.
        frame_->runLoad();
        if (frame_ && !ended_)
            showPainted(frame_);
    }
    return frame_;
}

Form *FormsApp::form(const QString &name)
{
    if (Form *f = loadedForm(name))
        return f;
    if (ended_)
        return nullptr;
    const Registration registration = registry_.value(name);
    Q_ASSERT_X(registration.factory, "FormsApp", qPrintable(QStringLiteral("no form named %1").arg(name)));
    const bool child = registration.placement == Form::Placement::Child;
    // A child's frame is up, with its caption and its own Load done, before the child is built:
    // building a page with its pictures takes a while.
    MdiFrame *fr = child ? frame() : nullptr;
    if (child && (!fr || ended_))
        return nullptr;
    if (Form *f = loadedForm(name)) // the frame's Load referred to it
        return f;
    Form *f = registration.factory(*this);
    Q_ASSERT_X(f->isChild() == child, "FormsApp",
               qPrintable(QStringLiteral("%1 is registered in the wrong place").arg(name)));
    if (child)
        fr->adopt(f);
    loaded_.insert(name, f);
    loadOrder_.removeAll(name);
    loadOrder_.append(name);
    f->runLoad();
    if (!isLoaded(name) || ended_)
        return nullptr;
    // The frame shows a child as soon as it loads.
    if (fr)
        fr->showChild(f);
    Q_EMIT formLoaded(name);
    return loadedForm(name);
}

void FormsApp::show(const QString &name)
{
    Form *f = form(name);
    if (!f)
        return;
    if (f->isChild()) {
        frame()->showChild(f);
        return;
    }
    if (MdiFrame *fr = loadedFrame())
        fr->topLevelActivated();
    if (f->isHidden())
        f->show();
    f->raise();
    f->activateWindow();
}

void FormsApp::showPrinterDialog()
{
    Q_ASSERT_X(!printerDialog_.isEmpty(), "FormsApp", "no printer dialog named");
    show(printerDialog_);
}

void FormsApp::hide(const QString &name)
{
    Form *f = form(name);
    if (!f)
        return;
    if (f->isChild())
        frame()->hideChild(f);
    else
        f->hide();
}

void FormsApp::unload(Form *f)
{
    if (!f || loadedForm(f->formName()) != f)
        return;
    f->runUnload();
    if (ended_ || loadedForm(f->formName()) != f)
        return;
    loaded_.remove(f->formName());
    loadOrder_.removeAll(f->formName());
    if (f->isChild() && frame_)
        frame_->removeChild(f);
    f->hide();
    // The handler that unloaded its own form runs on to its end.
    f->deleteLater();
    finishIfNothingLoaded();
}

void FormsApp::closeFrame()
{
    if (!frame_ || ended_)
        return;
    for (Form *f : loadedForms()) {
        if (!f->isChild())
            continue;
        unload(f);
        if (ended_)
            return;
    }
    frame_->runUnload();
    if (ended_)
        return;
    MdiFrame *fr = frame_;
    frame_ = nullptr;
    fr->hide();
    fr->deleteLater();
    // A top-level window of ours has nothing left to serve once the frame has gone.
    for (Form *f : loadedForms())
        unload(f);
    finishIfNothingLoaded();
}

void FormsApp::finishIfNothingLoaded()
{
    if (!frame_ && loaded_.isEmpty() && services_.quit)
        services_.quit();
}

void FormsApp::endProgram()
{
    if (ended_)
        return;
    ended_ = true;
    for (Form *f : loadedForms())
        if (!f->isChild())
            f->hide();
    if (frame_)
        frame_->hide();
    if (services_.quit)
        services_.quit();
}

void FormsApp::messageBox(const QString &text, MessageIcon icon, const QString &title)
{
    if (ended_)
        return;
    services_.messages->show(frame_, text, icon, title);
}

FormsApp::HandlerScope::HandlerScope(FormsApp &app) : app_(app)
{
    ++app_.handlerDepth_;
}

FormsApp::HandlerScope::~HandlerScope()
{
    app_.leaveHandler();
}

void FormsApp::leaveHandler()
{
    if (--handlerDepth_ > 0 || deferred_.isEmpty())
        return;
    const auto work = std::exchange(deferred_, {});
    for (const auto &[context, fn] : work)
        if (context)
            QTimer::singleShot(0, context.data(), fn);
}

void FormsApp::afterHandlers(QObject *context, std::function<void()> work)
{
    deferred_.append({context, std::move(work)});
}

void FormsApp::handle(const std::function<void()> &work)
{
    if (ended_)
        return;
    HandlerScope scope(*this);
    work();
}

} // namespace forms
