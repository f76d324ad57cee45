#include "forms/widget_controls.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

namespace forms {

CommandButton::CommandButton(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      button_(new QPushButton(QString::fromUtf8(spec.settings.text)))
{
    button_->setAutoDefault(false);
    button_->setDefault(false);
    button_->setFont(fontFor(spec.settings.font));
    connect(button_, &QPushButton::clicked, this, &CommandButton::clicked);
    adopt(button_, parent);
}

QString CommandButton::text() const { return button_->text(); }

void CommandButton::setText(const QString &caption) { button_->setText(caption); }

SliderControl::SliderControl(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      slider_(new QSlider(Qt::Vertical))
{
    slider_->setRange(spec.settings.min, spec.settings.max);
    slider_->setValue(spec.settings.value);
    // Min at the top, like the scale beside it.
    slider_->setInvertedAppearance(true);
    slider_->setInvertedControls(true);
    slider_->setTickPosition(QSlider::TicksBothSides);
    slider_->setTickInterval(1);
    slider_->setPageStep(5);
    slider_->setMouseTracking(true);
    slider_->installEventFilter(this);
    adopt(slider_, parent);
}

int SliderControl::value() const { return slider_->value(); }

void SliderControl::setValue(int value) { slider_->setValue(value); }

bool SliderControl::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == slider_) {
        if (event->type() == QEvent::MouseMove)
            Q_EMIT mouseMoved();
        else if (event->type() == QEvent::MouseButtonRelease)
            Q_EMIT clicked();
    }
    return WidgetControl::eventFilter(watched, event);
}

ScrollBarControl::ScrollBarControl(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      bar_(new QScrollBar(Qt::Vertical))
{
    bar_->setRange(spec.settings.min, spec.settings.max);
    bar_->setValue(spec.settings.value);
    bar_->setSingleStep(1);
    // A tab stop, stepped by its arrow keys as by its arrows.
    bar_->setFocusPolicy(Qt::StrongFocus);
    connect(bar_, &QScrollBar::valueChanged, this, &ScrollBarControl::changed);
    adopt(bar_, parent);
}

int ScrollBarControl::value() const { return bar_->value(); }

void ScrollBarControl::setValue(int value) { bar_->setValue(value); }

} // namespace forms
