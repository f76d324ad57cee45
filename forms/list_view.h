#pragma once

#include "forms/control_table.h"
#include "forms/widget_control.h"

#include <QList>
#include <QPixmap>

#include <span>

class QListWidget;

namespace forms {

// A list view in its large-icon view: rows shown as an icon of its image list above their text,
// in the order of their positions (counted from 1, never sorted); at most one row is selected.
// The user can select a row and nothing more: no editing, and a double click does nothing.
class ListViewControl : public WidgetControl
{
    Q_OBJECT
public:
    ListViewControl(Form *form, const ControlSpec &spec, QWidget *parent);

    // The image list of its large icons: image resources, image 1 first. Silver is the mask colour.
    void setLargeImages(std::span<const char *const> resources);
    QPixmap largeImage(int index) const;

    // Adds a row at a position from 1 to count() + 1; the rows from that position on move down.
    void addItem(int position, const QString &key, const QString &text, int largeIcon);
    int count() const;
    QString itemKey(int position) const;
    QString itemText(int position) const;

    // Makes the row at the position the only selected one.
    void selectItem(int position);
    // The selected row's position, 0 when no row is selected.
    int selectedPosition() const;

    QListWidget *listWidget() const { return list_; }

private:
    QListWidget *list_;
    QList<QPixmap> largeImages_;
};

} // namespace forms
