/*
 * Builds a command button, a vertical slider and a vertical scroll bar. Each one wraps a Qt widget
 * it creates itself and hands to adopt() as the last step of its constructor. User actions reach
 * the forms only through raiseEvent: the button's clicked signal, the scroll bar's valueChanged
 * signal, and the slider's mouse events, which an event filter on the slider itself catches. Text
 * and value accessors pass straight through to the widget. The slider also draws itself for paper
 * in plain lines, placed by the style's groove and handle rectangles.
 */
#include "forms/widget_controls.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>

namespace forms {

CommandButton::CommandButton(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      button_(new QPushButton(QString::fromUtf8(spec.settings.text)))
{
    // With both flags off, the button never becomes the default button that Enter would press.
    button_->setAutoDefault(false);
    button_->setDefault(false);
    button_->setFont(fontFor(spec.settings.font));
    // The signal only hands a deferred emit to raiseEvent, so clicked() runs as a forms handler
    // rather than inside Qt's signal.
    connect(button_, &QPushButton::clicked, this, [this] { raiseEvent([this] { Q_EMIT clicked(); }); });
    adopt(button_, parent);
}

QString CommandButton::text() const
{
    return button_->text();
}

void CommandButton::setText(const QString &caption)
{
    button_->setText(caption);
}

SliderControl::SliderControl(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      slider_(new QSlider(Qt::Vertical))
{
    // The range is set before the value so the value is clamped to the given range. With the
    // default range of 0 to 99, a value of 150 would otherwise end up as 99.
    slider_->setRange(spec.settings.min, spec.settings.max);
    slider_->setValue(spec.settings.value);
    // Min at the top, like the scale beside it.
    slider_->setInvertedAppearance(true);
    slider_->setInvertedControls(true);
    slider_->setTickPosition(QSlider::TicksBothSides);
    slider_->setTickInterval(1);
    slider_->setPageStep(5);
    // Tracking sends MouseMove even with no button held, so mouseMoved follows the pointer at all
    // times.
    slider_->setMouseTracking(true);
    slider_->installEventFilter(this);
    adopt(slider_, parent);
}

int SliderControl::value() const
{
    return slider_->value();
}

void SliderControl::paintOnPaper(QPainter &painter) const
{
    QStyleOptionSlider option;
    option.initFrom(slider_);
    option.orientation = Qt::Vertical;
    option.minimum = slider_->minimum();
    option.maximum = slider_->maximum();
    option.sliderPosition = slider_->value();
    option.sliderValue = slider_->value();
    option.upsideDown = true; // the minimum at the top
    option.tickPosition = slider_->tickPosition();
    option.tickInterval = slider_->tickInterval();
    const QStyle *style = slider_->style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, slider_);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider_);
    const int width = slider_->width();
    // The handle's travel: a 200-pixel groove and a 20-pixel handle leave 180 pixels for
    // sliderPositionFromValue to spread the range over.
    const int span = groove.height() - handle.height();
    painter.save();
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    const int cx = groove.center().x();
    painter.drawRect(QRect(cx - 2, groove.top(), 4, groove.height() - 1));
    // qMax keeps the loop moving forward when the tick interval is zero or negative.
    for (int v = option.minimum; v <= option.maximum; v += qMax(1, option.tickInterval)) {
        // Adding half the handle's height puts each tick level with the handle's centre at that
        // value.
        const int y = groove.top() + handle.height() / 2 +
                      QStyle::sliderPositionFromValue(option.minimum, option.maximum, v, span, true);
        // Four-pixel marks at both edges match TicksBothSides on screen.
        painter.drawLine(0, y, 3, y);
        painter.drawLine(width - 4, y, width - 1, y);
    }
    painter.setBrush(QColor(224, 224, 224));
    // Shrinking by one pixel keeps the outline, drawn with a one-pixel pen, inside the handle's
    // rectangle.
    painter.drawRect(handle.adjusted(0, 0, -1, -1));
    painter.restore();
}

void SliderControl::setValue(int value)
{
    slider_->setValue(value);
}

bool SliderControl::eventFilter(QObject *watched, QEvent *event)
{
    // Events of other objects go straight to the base filter untouched.
    if (watched == slider_) {
        switch (event->type()) {
        case QEvent::MouseMove:
            raiseEvent([this] { Q_EMIT mouseMoved(); });
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            // The slider answers the left button only: the other buttons neither move the thumb
            // (which would leave a layout that follows Click behind it) nor make a Click.
            if (static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
                return true;
            // Click comes on release, after the press has already moved the thumb.
            if (event->type() == QEvent::MouseButtonRelease)
                raiseEvent([this] { Q_EMIT clicked(); });
            break;
        default:
            break;
        }
    }
    // Returning the base filter's answer lets the slider still receive every left-button event and
    // every move.
    return WidgetControl::eventFilter(watched, event);
}

ScrollBarControl::ScrollBarControl(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      bar_(new QScrollBar(Qt::Vertical))
{
    // Range before value, for the same clamping reason as in the slider.
    bar_->setRange(spec.settings.min, spec.settings.max);
    bar_->setValue(spec.settings.value);
    bar_->setSingleStep(1);
    // A tab stop, stepped by its arrow keys as by its arrows.
    bar_->setFocusPolicy(Qt::StrongFocus);
    connect(bar_, &QScrollBar::valueChanged, this, [this] { raiseEvent([this] { Q_EMIT changed(); }); });
    adopt(bar_, parent);
}

int ScrollBarControl::value() const
{
    return bar_->value();
}

void ScrollBarControl::setValue(int value)
{
    bar_->setValue(value);
}

} // namespace forms
