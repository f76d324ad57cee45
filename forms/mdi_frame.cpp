#include "forms/mdi_frame.h"

#include "forms/form.h"
#include "forms/forms_app.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QWindow>

#include <xcb/xproto.h>

namespace forms {

namespace {
const char *const kWindowListEntry = "windowListEntry";
}

MdiFrame::MdiFrame(FormsApp &app, const QString &name, const TwipsRect &design, const QString &caption)
    : QMainWindow(nullptr), app_(app), scroll_(new QScrollArea(this)), canvas_(new QWidget),
      designPlace_(toPixels(design.left), toPixels(design.top)), widthTwips_(design.width),
      heightTwips_(design.height)
{
    setObjectName(name);
    setWindowTitle(caption);
    canvas_->setObjectName(QStringLiteral("clientArea"));
    QPalette pal = canvas_->palette();
    pal.setColor(QPalette::Window, Qt::white);
    canvas_->setPalette(pal);
    canvas_->setAutoFillBackground(true);
    scroll_->setPalette(pal);
    scroll_->setBackgroundRole(QPalette::Window);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(false);
    scroll_->setWidget(canvas_);
    scroll_->viewport()->installEventFilter(this);
    setCentralWidget(scroll_);
    menuBar()->setNativeMenuBar(false);
    move(designPlace_);
    resize(toPixels(design.width), toPixels(design.height));
    appliedSize_ = size();
    // A press on a child form's surface or on one of its controls makes it the active child.
    qApp->installEventFilter(this);
}

MdiFrame::~MdiFrame()
{
    qApp->removeEventFilter(this);
    // Children belong to the forms registry; detach them before the client area goes.
    for (const QPointer<Form> &c : std::as_const(children_))
        if (c)
            c->setParent(nullptr);
}

// The size last set reads back as set, to the twip, until the window is sized otherwise; the
// window system may learn the frame's border only after that and leave a pixel or two between.
int MdiFrame::widthTwips() const
{
    return width() == appliedSize_.width() ? widthTwips_ : toTwips(width() + decoration().width());
}

int MdiFrame::heightTwips() const
{
    return height() == appliedSize_.height() ? heightTwips_ : toTwips(height() + decoration().height());
}

void MdiFrame::setWidthTwips(int twips)
{
    if (isMaximized() || isMinimized())
        return;
    widthTwips_ = twips;
    const QSize border = decoration();
    resize(toPixels(twips) - border.width(), height());
    appliedSize_ = size();
    appliedDecoration_.setWidth(border.width());
}

void MdiFrame::setHeightTwips(int twips)
{
    if (isMaximized() || isMinimized())
        return;
    heightTwips_ = twips;
    const QSize border = decoration();
    resize(width(), toPixels(twips) - border.height());
    appliedSize_ = size();
    appliedDecoration_.setHeight(border.height());
}

// The window manager's border and title bar around the client area, as far as it has told us.
// Asked of the window itself: the widget's copy is brought up to date only when it next moves.
QSize MdiFrame::decoration() const
{
    const QWindow *handle = windowHandle();
    if (!handle)
        return {0, 0};
    const QMargins border = handle->frameMargins();
    return {border.left() + border.right(), border.top() + border.bottom()};
}

void MdiFrame::applyOuterSize()
{
    setWidthTwips(widthTwips_);
    setHeightTwips(heightTwips_);
}

// A window manager tells the program its border only after it has framed the window, which can
// be after the program sized it: the size set then did not allow for the border, and sizing a
// window places it by its client area. Once the border is known, the size set last is applied
// again as the outer size, unless the user has sized the window since, and the first time, the
// outer corner goes to the design place.
void MdiFrame::followDecoration()
{
    if (!shownOnce_ || isMaximized() || isMinimized() || size() != appliedSize_)
        return;
    const QSize border = decoration();
    if (border == appliedDecoration_)
        return;
    applyOuterSize();
    if (!placedInBorder_ && !border.isNull()) {
        placedInBorder_ = true;
        windowHandle()->setFramePosition(designPlace_);
    }
}

Form *MdiFrame::activeChild() const
{
    return active_.data();
}

QList<Form *> MdiFrame::visibleChildren() const
{
    QList<Form *> out;
    for (const QPointer<Form> &c : children_)
        if (c && !c->isHidden())
            out.append(c);
    return out;
}

void MdiFrame::runLoad()
{
    app_.handle([this] { onLoad(); });
}

void MdiFrame::runUnload()
{
    app_.handle([this] { onUnload(); });
}

void MdiFrame::adopt(Form *child)
{
    child->setParent(canvas_);
    child->move(toPixels(child->leftTwips()), toPixels(child->topTwips()));
    child->hide();
    children_.append(child);
}

void MdiFrame::showChild(Form *child)
{
    child->show();
    childGeometryChanged();
    activateChild(child);
}

void MdiFrame::hideChild(Form *child)
{
    child->hide();
    childGeometryChanged();
    if (active_ != child)
        return;
    active_ = nullptr;
    for (const QPointer<Form> &c : std::as_const(recent_)) {
        if (c && c != child && !c->isHidden()) {
            activateChild(c);
            return;
        }
    }
    updateMenus();
}

void MdiFrame::removeChild(Form *child)
{
    children_.removeAll(child);
    recent_.removeAll(child);
    if (active_ == child)
        active_ = nullptr;
    if (lastActivated_ == child)
        lastActivated_ = nullptr;
    child->hide();
    child->setParent(nullptr);
    childGeometryChanged();
    updateMenus();
}

void MdiFrame::activateChild(Form *child)
{
    if (!child || child->isHidden())
        return;
    child->raise();
    recent_.removeAll(child);
    recent_.prepend(child);
    if (active_ != child) {
        active_ = child;
        updateMenus();
    }
    if (lastActivated_ != child) {
        lastActivated_ = child;
        child->runActivate();
    }
}

void MdiFrame::topLevelActivated()
{
    lastActivated_ = nullptr;
}

void MdiFrame::childGeometryChanged()
{
    // The scroll range reaches the right and bottom edges of the visible children.
    QRect extent(0, 0, 0, 0);
    for (const Form *c : visibleChildren())
        extent = extent.united(c->geometry());
    const QSize view = scroll_->viewport()->size();
    canvas_->resize(qMax(view.width(), extent.right() + 1), qMax(view.height(), extent.bottom() + 1));
}

void MdiFrame::updateMenus()
{
    QMenuBar *bar = menuBar();
    for (QAction *a : bar->actions())
        bar->removeAction(a);
    if (active_)
        bar->addActions(active_->menuBarActions());
}

void MdiFrame::fillWindowList(QMenu *menu)
{
    for (QAction *a : menu->actions())
        if (a->property(kWindowListEntry).toBool())
            delete a;
    const QList<Form *> visible = visibleChildren();
    if (visible.isEmpty())
        return;
    QAction *sep = menu->addSeparator();
    sep->setProperty(kWindowListEntry, true);
    int n = 1;
    for (Form *c : visible) {
        QAction *a = menu->addAction(QStringLiteral("&%1 %2").arg(n++).arg(c->caption()));
        a->setProperty(kWindowListEntry, true);
        // A tick beside the active window only; the others carry no mark at all.
        a->setCheckable(c == active_);
        a->setChecked(c == active_);
        connect(a, &QAction::triggered, this, [this, c = QPointer<Form>(c)] {
            if (c)
                app_.handle([this, c] { activateChild(c); });
        });
    }
}

// The child form whose surface holds the widget. The walk stops at the first window: a popup
// menu belongs to its form in the object tree but is a window of its own, and the menu bar
// belongs to the frame, so a press on either is no press on the form.
Form *MdiFrame::childOf(QWidget *widget) const
{
    for (QWidget *w = widget; w && !w->isWindow(); w = w->parentWidget())
        if (w->parentWidget() == canvas_)
            return qobject_cast<Form *>(w);
    return nullptr;
}

bool MdiFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize)
        childGeometryChanged();
    else if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
        if (Form *child = childOf(static_cast<QWidget *>(watched));
            child && (child != active_ || lastActivated_ != child))
            app_.handle([this, child] { activateChild(child); });
    return QMainWindow::eventFilter(watched, event);
}

void MdiFrame::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // The design size is the outer size; the border is known once the window shows, or later.
    applyOuterSize();
}

bool MdiFrame::nativeEvent(const QByteArray &eventType, void *message, qintptr *result)
{
    // On X11 the window manager frames the window (a reparent) and publishes the border
    // (_NET_FRAME_EXTENTS, a property), and the server reports each size the window takes, our
    // own passing ones too; the toolkit takes note of each as the event goes on, so the frame
    // looks at its size and border once it has.
    if (eventType == "xcb_generic_event_t") {
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        const uint8_t type = event->response_type & 0x7f;
        if (type == XCB_PROPERTY_NOTIFY || type == XCB_REPARENT_NOTIFY || type == XCB_CONFIGURE_NOTIFY)
            QMetaObject::invokeMethod(this, &MdiFrame::followDecoration, Qt::QueuedConnection);
    }
    return QMainWindow::nativeEvent(eventType, message, result);
}

void MdiFrame::closeEvent(QCloseEvent *event)
{
    event->ignore();
    app_.closeFrame();
}

} // namespace forms
