/*
 * Turns a form's tables into live objects and routes its events. buildControls and buildMenus fill
 * the name-keyed hashes that the lookup and bind methods read, so they must run before any lookup.
 * Widget controls become child widgets stacked by table order, while drawn controls go into a list
 * that paintSurface paints on the form itself. Menu triggers, load, activate, unload, mouse moves
 * over the bare surface and closes of top-level forms all run their code through the application's
 * handle().
 */
#include "forms/form.h"

#include "forms/drawn_controls.h"
#include "forms/form_timer.h"
#include "forms/forms_app.h"
#include "forms/group_frame.h"
#include "forms/list_view.h"
#include "forms/mdi_frame.h"
#include "forms/picture_box.h"
#include "forms/text_box.h"
#include "forms/widget_controls.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

namespace forms {

Form::Form(FormsApp &app, const QString &name, Placement placement, const TwipsRect &design,
           const QString &caption)
    : QWidget(nullptr), app_(app), placement_(placement), design_(design)
{
    setObjectName(name);
    setWindowTitle(caption);
    // paintSurface fills every area it paints with the window colour, so Qt need not erase the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves with no button held would never reach mouseMoveEvent.
    setMouseTracking(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    if (placement == Placement::TopLevel) {
        // Fixed single border: a title bar with the close box, no minimise or maximise button.
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                       Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint);
        setFixedSize(toPixels(design.width), toPixels(design.height));
    } else {
        // A child takes both position and size from the design rectangle; a top-level form takes
        // only its size.
        setGeometry(toPixels(design));
    }
}

Form::~Form() = default;

void Form::moveTo(int leftTwips, int topTwips)
{
    design_.left = leftTwips;
    design_.top = topTwips;
    if (isChild()) {
        move(toPixels(leftTwips), toPixels(topTwips));
        // The frame is told only when it is loaded; otherwise the move just places the widget.
        if (MdiFrame *frame = app_.loadedFrame())
            frame->childGeometryChanged();
    } else {
        move(toPixels(leftTwips), toPixels(topTwips));
    }
}

void Form::showForm()
{
    app_.show(formName());
}

void Form::hideForm()
{
    app_.hide(formName());
}

void Form::unloadForm()
{
    app_.unload(this);
}

template <class T> T *Form::typed(const QString &name) const
{
    // qobject_cast yields null both for an unknown name and for a control of another kind, and the
    // assertion catches either only in debug builds.
    T *c = qobject_cast<T *>(controls_.value(name));
    Q_ASSERT_X(c, "Form",
               qPrintable(QStringLiteral("%1 has no control %2 of that kind").arg(formName(), name)));
    return c;
}

Control *Form::control(const QString &name) const
{
    return typed<Control>(name);
}
LineControl *Form::line(const QString &name) const
{
    return typed<LineControl>(name);
}
LabelControl *Form::label(const QString &name) const
{
    return typed<LabelControl>(name);
}
PictureBox *Form::picture(const QString &name) const
{
    return typed<PictureBox>(name);
}
TextBox *Form::textBox(const QString &name) const
{
    return typed<TextBox>(name);
}
CommandButton *Form::button(const QString &name) const
{
    return typed<CommandButton>(name);
}
SliderControl *Form::slider(const QString &name) const
{
    return typed<SliderControl>(name);
}
ScrollBarControl *Form::scrollBar(const QString &name) const
{
    return typed<ScrollBarControl>(name);
}
ListViewControl *Form::listView(const QString &name) const
{
    return typed<ListViewControl>(name);
}

void Form::bindingFailed(const char *what, const char *name) const
{
    // qFatal ends the program in every build, unlike the assertions in the pointer lookups.
    qFatal("%s has no %s %s of that kind", qPrintable(formName()), what, name);
}

FormTimer &Form::bindTimer(const char *name) const
{
    FormTimer *t = timers_.value(QString::fromLatin1(name));
    if (!t)
        bindingFailed("timer", name);
    return *t;
}

QAction &Form::bindMenu(const char *name) const
{
    QAction *a = menus_.value(QString::fromLatin1(name));
    if (!a)
        bindingFailed("menu item", name);
    return *a;
}

FormTimer *Form::timer(const QString &name) const
{
    FormTimer *t = timers_.value(name);
    Q_ASSERT_X(t, "Form", qPrintable(QStringLiteral("%1 has no timer %2").arg(formName(), name)));
    return t;
}

QAction *Form::menu(const QString &name) const
{
    QAction *a = menus_.value(name);
    Q_ASSERT_X(a, "Form", qPrintable(QStringLiteral("%1 has no menu %2").arg(formName(), name)));
    return a;
}

void Form::buildControls(std::span<const ControlSpec> specs)
{
    // Controls inside a picture box are made after it, so their container exists.
    for (int pass = 0; pass < 2; ++pass) {
        for (const ControlSpec &spec : specs) {
            const bool contained = spec.settings.container != nullptr;
            // Pass 0 builds the uncontained controls and pass 1 the contained ones, so Text4 on
            // the cover finds Picture1 whatever their order in the table.
            if (contained != (pass == 1))
                continue;
            // The container must be a picture box; picture() asserts on anything else.
            PictureBox *box = contained ? picture(QString::fromLatin1(spec.settings.container)) : nullptr;
            QWidget *parent = box ? box->widget() : this;
            Control *c = nullptr;
            switch (spec.kind) {
            case Kind::Line:
                c = new LineControl(this, spec);
                break;
            case Kind::Shape:
                c = new ShapeControl(this, spec);
                break;
            case Kind::Label:
                c = new LabelControl(this, spec);
                break;
            case Kind::Picture:
                c = new PictureBox(this, spec, parent);
                break;
            case Kind::Text:
                c = new TextBox(this, spec, parent);
                break;
            case Kind::Button:
                c = new CommandButton(this, spec, parent);
                break;
            case Kind::Slider:
                c = new SliderControl(this, spec, parent);
                break;
            case Kind::VScroll:
                c = new ScrollBarControl(this, spec, parent);
                break;
            case Kind::ListView:
                c = new ListViewControl(this, spec, parent);
                break;
            case Kind::Frame:
                c = new GroupFrame(this, spec, parent);
                break;
            }
            // Widgets inside a box are offset by its border width, so their twips origin lies
            // inside the border.
            if (auto *w = qobject_cast<WidgetControl *>(c); w && box)
                w->setOrigin(QPoint(box->borderPixels(), box->borderPixels()));
            // Names are the hash keys; a second control with the same name trips this assertion.
            Q_ASSERT(!controls_.contains(c->name()));
            controls_.insert(c->name(), c);
            if (auto *d = qobject_cast<DrawnControl *>(c))
                drawn_.append(d);
        }
    }
    // Keep the table's order for callers, and stack the boxes: the first in the table on top.
    for (const ControlSpec &spec : specs)
        order_.append(controls_.value(QString::fromLatin1(spec.name)));
    // Raising from the last row to the first leaves the first row raised last and so on top: for
    // rows A, B, C, A ends above B and B above C.
    for (auto it = order_.crbegin(); it != order_.crend(); ++it)
        if (auto *w = qobject_cast<WidgetControl *>(*it))
            w->widget()->raise();
}

void Form::buildMenus(std::span<const MenuSpec> specs)
{
    QHash<QString, QMenu *> menus;
    // An entry becomes a submenu only when another entry names it as parent; with no children it
    // is a plain action, even on the menu bar, as mnuHelp is.
    auto isParent = [&](const char *name) {
        for (const MenuSpec &s : specs)
            if (s.parent && qstrcmp(s.parent, name) == 0)
                return true;
        return false;
    };
    for (const MenuSpec &s : specs) {
        const QString name = QString::fromLatin1(s.name);
        const QString caption = QString::fromUtf8(s.caption);
        QAction *action = nullptr;
        if (isParent(s.name)) {
            auto *m = new QMenu(caption, this);
            m->setObjectName(name);
            menus.insert(name, m);
            action = m->menuAction();
            if (s.windowList)
                connect(m, &QMenu::aboutToShow, this, [this, m] {
                    if (MdiFrame *frame = app_.loadedFrame())
                        frame->fillWindowList(m);
                });
        } else {
            action = new QAction(caption, this);
            if (s.shortcut)
                action->setShortcut(QKeySequence(QString::fromLatin1(s.shortcut)));
        }
        action->setObjectName(name);
        menus_.insert(name, action);
        // A parent's QMenu is looked up here, so each parent must come before its children in the
        // table.
        if (s.parent)
            menus.value(QString::fromLatin1(s.parent))->addAction(action);
        else
            barActions_.append(action);
    }
}

FormTimer *Form::addTimer(const QString &name, int intervalMs, bool enabled)
{
    auto *t = new FormTimer(app_, name, intervalMs, enabled, this);
    timers_.insert(name, t);
    return t;
}

void Form::onMenu(const QString &name, std::function<void()> handler)
{
    // The handler runs through the application's handle(), like the load, activate and unload
    // hooks below.
    connect(menu(name), &QAction::triggered, this,
            [this, handler = std::move(handler)] { app_.handle(handler); });
}

void Form::runLoad()
{
    app_.handle([this] { onLoad(); });
}

void Form::runActivate()
{
    app_.handle([this] { onActivate(); });
}

void Form::runUnload()
{
    app_.handle([this] { onUnload(); });
}

void Form::paintSurface(QPainter &painter, const QRect &area) const
{
    // The area is cleared to the window colour, then only drawn controls whose extent meets it are
    // painted.
    painter.fillRect(area, palette().color(QPalette::Window));
    // Of two overlapping drawn controls, the first in the table lies on top.
    for (auto it = drawn_.crbegin(); it != drawn_.crend(); ++it)
        if ((*it)->isVisible() && (*it)->extent().intersects(area))
            (*it)->paint(painter);
}

void Form::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The whole widget is passed; Qt clips the painter to the update region, which limits what
    // reaches the screen.
    paintSurface(p, rect());
}

void Form::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    // Moves reach the form also from child boxes that ignore them; only its bare surface counts.
    QWidget *under = childAt(pos);
    if (under && under != this)
        return;
    // The pointer over a label belongs to the label; lines and shapes never claim it.
    for (const DrawnControl *d : drawn_)
        if (d->isVisible() && d->takesMouse() && d->contains(pos))
            return;
    app_.handle([this] {
        onMouseMove();
        Q_EMIT surfaceMouseMoved();
    });
}

void Form::closeEvent(QCloseEvent *event)
{
    // The close is refused here; a top-level form is instead unloaded through the application, and
    // a child form stays as it is.
    event->ignore();
    if (!isChild())
        app_.handle([this] { app_.unload(this); });
}

void Form::changeEvent(QEvent *event)
{
    // A top-level form of ours became the active window: the frame's child is no longer active.
    if (!isChild() && event->type() == QEvent::ActivationChange && isActiveWindow())
        if (MdiFrame *frame = app_.loadedFrame())
            frame->topLevelActivated();
    // The base class still sees every change event, activation changes included.
    QWidget::changeEvent(event);
}

} // namespace forms
