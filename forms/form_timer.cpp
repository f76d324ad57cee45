/*
 * Ticks a form's timer through its handler. The QTimer's timeout reaches fire, which drops ticks
 * while the timer is disabled or the program has ended. Inside another handler, fire defers a
 * single tick until the handlers have returned. tick runs the handler within a HandlerScope, so
 * the tick counts as a handler itself.
 */
#include "forms/form_timer.h"

#include "forms/forms_app.h"
#include "forms/mdi_frame.h"

#include <QTimer>

namespace forms {

FormTimer::FormTimer(FormsApp &app, const QString &name, int intervalMs, bool enabled, QObject *parent)
    : QObject(parent), app_(app), timer_(new QTimer(this))
{
    setObjectName(name);
    timer_->setInterval(intervalMs);
    connect(timer_, &QTimer::timeout, this, &FormTimer::fire);
    setEnabled(enabled);
}

void FormTimer::setEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    // Any change of state cancels a deferred tick; its queued closure then sees pending_ false and
    // does nothing.
    pending_ = false;
    if (enabled)
        timer_->start();
    else
        timer_->stop();
}

void FormTimer::fire()
{
    if (!enabled_ || app_.hasEnded())
        return;
    if (app_.inHandler()) {
        // Falls due while a handler runs (a modal dialog's event loop): tick once it is done.
        if (!pending_) {
            pending_ = true;
            app_.afterHandlers(this, [this] {
                if (pending_) {
                    pending_ = false;
                    fire();
                }
            });
        }
        return;
    }
    tick();
}

void FormTimer::tick()
{
    if (!enabled_ || app_.hasEnded())
        return;
    FormsApp::HandlerScope scope(app_);
    if (handler_)
        handler_();
}

} // namespace forms
