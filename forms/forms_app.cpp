#include "forms/forms_app.h"

#include "forms/form.h"
#include "forms/mdi_frame.h"

#include <QTimer>

namespace forms {

FormsApp::FormsApp(Services services, QObject *parent) : QObject(parent), services_(std::move(services)) {}

FormsApp::~FormsApp()
{
    // Forms are windows without a Qt parent (the children are detached from the frame first).
    const QList<QPointer<Form>> forms = loaded_.values();
    delete frame_.data();
    for (const QPointer<Form> &f : forms)
        delete f.data();
}

void FormsApp::registerForm(const QString &name, Factory factory)
{
    factories_.insert(name, std::move(factory));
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
            frame_->show();
    }
    return frame_;
}

Form *FormsApp::form(const QString &name)
{
    if (Form *f = loadedForm(name))
        return f;
    if (ended_)
        return nullptr;
    const Factory factory = factories_.value(name);
    Q_ASSERT_X(factory, "FormsApp", qPrintable(QStringLiteral("no form named %1").arg(name)));
    Form *f = factory(*this);
    MdiFrame *fr = f->isChild() ? frame() : nullptr;
    if (f->isChild())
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
