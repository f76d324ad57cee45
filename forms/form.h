#pragma once

#include "forms/control_table.h"
#include "forms/menu_table.h"
#include "forms/twips.h"

#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>
#include <span>

class QAction;
class QMenu;
class QPainter;

namespace forms {

class Control;
class DrawnControl;
class FormTimer;
class FormsApp;
class LabelControl;
class LineControl;
class ListViewControl;
class PictureBox;
class ScrollBarControl;
class SliderControl;
class TextBox;
class CommandButton;

// A form: a child window of the frame or a top-level window, with named controls built from a
// table, its menus, its timers and its event handlers. Lines, shapes and labels are painted on
// the form's own surface; every other control is a child widget above them.
class Form : public QWidget
{
    Q_OBJECT
public:
    enum class Placement { Child, TopLevel };

    Form(FormsApp &app, const QString &name, Placement placement, const TwipsRect &design,
         const QString &caption);
    ~Form() override;

    FormsApp &app() const { return app_; }
    QString formName() const { return objectName(); }
    bool isChild() const { return placement_ == Placement::Child; }

    QString caption() const { return windowTitle(); }
    void setCaption(const QString &caption) { setWindowTitle(caption); }

    // Place and size in twips (for a child, in the frame's client area).
    int leftTwips() const { return design_.left; }
    int topTwips() const { return design_.top; }
    int widthTwips() const { return design_.width; }
    int heightTwips() const { return design_.height; }
    // Moves the form; its size stays.
    void moveTo(int leftTwips, int topTwips);

    // Show, hide and unload this form through the registry, as other forms do by its name.
    void showForm();
    void hideForm();
    void unloadForm();

    // Binds a control, timer or menu item once, at construction, to a typed member of whoever
    // works with it. A missing name or a control of another kind stops the program at once, in
    // every build, so a wrong name never reaches a user.
    template <class T> T &bind(const char *name) const
    {
        T *c = qobject_cast<T *>(controls_.value(QString::fromLatin1(name)));
        if (!c)
            bindingFailed("control", name);
        return *c;
    }
    FormTimer &bindTimer(const char *name) const;
    QAction &bindMenu(const char *name) const;

    // Controls by name, of the kind the caller expects (a wrong name or kind is a programming
    // error and stops a debug build).
    Control *control(const QString &name) const;
    LineControl *line(const QString &name) const;
    LabelControl *label(const QString &name) const;
    PictureBox *picture(const QString &name) const;
    TextBox *textBox(const QString &name) const;
    CommandButton *button(const QString &name) const;
    SliderControl *slider(const QString &name) const;
    ScrollBarControl *scrollBar(const QString &name) const;
    ListViewControl *listView(const QString &name) const;
    FormTimer *timer(const QString &name) const;
    QAction *menu(const QString &name) const;
    const QList<Control *> &controls() const { return order_; }

    // Paints the form's own surface within an area of it: its background and the visible lines,
    // shapes and labels that reach into the area.
    void paintSurface(QPainter &painter, const QRect &area) const;

    // Runs once the print dispatch has printed this form and shown it again: a register page
    // returns to its Edit view. Nothing by default.
    virtual void afterPrint() {}

    // The entries the frame's menu bar shows while this form is its active child.
    QList<QAction *> menuBarActions() const { return barActions_; }

    // Binds a menu item's Click to a handler.
    void onMenu(const QString &name, std::function<void()> handler);

    // Event hooks, each run as a handler of the forms.
    void runLoad();
    void runActivate();
    void runUnload();

Q_SIGNALS:
    // The pointer moved over the form's bare surface (after onMouseMove).
    void surfaceMouseMoved();

protected:
    void buildControls(std::span<const ControlSpec> specs);
    void buildMenus(std::span<const MenuSpec> specs);
    FormTimer *addTimer(const QString &name, int intervalMs, bool enabled);

    virtual void onLoad() {}
    virtual void onActivate() {}
    virtual void onUnload() {}
    // The pointer moved over the form's bare surface.
    virtual void onMouseMove() {}

    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    template <class T> T *typed(const QString &name) const;
    [[noreturn]] void bindingFailed(const char *what, const char *name) const;

    FormsApp &app_;
    Placement placement_;
    TwipsRect design_;
    QHash<QString, Control *> controls_;
    QList<Control *> order_;
    QList<DrawnControl *> drawn_;
    QHash<QString, FormTimer *> timers_;
    QHash<QString, QAction *> menus_;
    QList<QAction *> barActions_;
};

} // namespace forms
