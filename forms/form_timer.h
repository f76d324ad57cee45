#pragma once

#include <QObject>

#include <functional>

class QTimer;

namespace forms {

class FormsApp;

// A form's timer: while Enabled it ticks about every Interval ms. Enabling an enabled timer adds
// no tick and does not restart it; disabling it inside its tick stops it. A tick never runs
// inside another handler: one that falls due then waits until that handler has returned.
class FormTimer : public QObject
{
    Q_OBJECT
public:
    FormTimer(FormsApp &app, const QString &name, int intervalMs, bool enabled, QObject *parent);

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    void onTick(std::function<void()> handler) { handler_ = std::move(handler); }

    // Runs the tick now, as if it had fallen due (the deferred-tick path and tests use it).
    void tick();

private:
    void fire();

    FormsApp &app_;
    QTimer *timer_;
    bool enabled_ = false;
    bool pending_ = false;
    std::function<void()> handler_;
};

} // namespace forms
