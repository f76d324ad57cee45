#pragma once

#include "forms/twips.h"

#include <QList>
#include <QMainWindow>
#include <QPointer>

class QMenu;
class QScrollArea;

namespace forms {

class Form;
class FormsApp;

// The multiple-document frame: child forms live in its scrolling client area, its menu bar
// shows the menus of the active child, and it runs a child's Activate each time that child
// becomes the active one (also after one of our top-level windows was active in between).
class MdiFrame : public QMainWindow
{
    Q_OBJECT
public:
    MdiFrame(FormsApp &app, const QString &name, const TwipsRect &design, const QString &caption);
    ~MdiFrame() override;

    FormsApp &app() const { return app_; }
    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // Outer size in twips, border and title bar included. A maximized or minimized frame cannot
    // be sized.
    int widthTwips() const;
    int heightTwips() const;
    void setWidthTwips(int twips);
    void setHeightTwips(int twips);

    QWidget *clientArea() const { return canvas_; }
    Form *activeChild() const;
    QList<Form *> visibleChildren() const;

    // The frame's Load and Unload.
    void runLoad();
    void runUnload();

    // Used by the forms layer.
    void adopt(Form *child);
    void showChild(Form *child);
    void hideChild(Form *child);
    void removeChild(Form *child);
    void activateChild(Form *child);
    void childGeometryChanged();
    void topLevelActivated();
    void fillWindowList(QMenu *menu);

protected:
    virtual void onLoad() {}
    virtual void onUnload() {}

    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool nativeEvent(const QByteArray &eventType, void *message, qintptr *result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void updateMenus();
    Form *childOf(QWidget *widget) const;
    QSize decoration() const;
    void applyOuterSize();
    void followDecoration();

    FormsApp &app_;
    QScrollArea *scroll_;
    QWidget *canvas_;
    QList<QPointer<Form>> children_; // in load order
    QList<QPointer<Form>> recent_;   // most recently active first
    QPointer<Form> active_;
    QPointer<Form> lastActivated_; // whose Activate ran last; null once a top-level window was active
    QSize appliedSize_;            // the client size our own sizing gave the window
    QSize appliedDecoration_;      // the border and title bar that sizing allowed for
    QPoint designPlace_;           // the outer top-left corner, in pixels
    int widthTwips_;
    int heightTwips_;
    bool shownOnce_ = false;
    bool placedInBorder_ = false; // the design place was applied with the border known
};

} // namespace forms
