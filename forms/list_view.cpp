/*
 * Wraps a QListWidget in icon mode as a large-icon list view whose positions count from 1 and map
 * to widget rows by subtracting one. Each row keeps its key in the item's user role, and its icon
 * comes from the image list, so setLargeImages must run before addItem names an icon.
 */
#include "forms/list_view.h"

#include <QBitmap>
#include <QListWidget>

namespace forms {

namespace {

constexpr int kLargeIconPixels = 48;
// Each row's key is kept in the item's data under this role, apart from its visible text.
constexpr int kKeyRole = Qt::UserRole;

} // namespace

ListViewControl::ListViewControl(Form *form, const ControlSpec &spec, QWidget *parent)
    : WidgetControl(form, QString::fromLatin1(spec.name), spec.rect, spec.settings.visible),
      list_(new QListWidget)
{
    list_->setViewMode(QListView::IconMode);
    list_->setIconSize(QSize(kLargeIconPixels, kLargeIconPixels));
    // Icons stay where the list puts them, in the order of their positions.
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWrapping(true);
    list_->setWordWrap(true);
    list_->setSortingEnabled(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setDragDropMode(QAbstractItemView::NoDragDrop);
    list_->setFont(fontFor(spec.settings.font));
    adopt(list_, parent);
}

void ListViewControl::setLargeImages(std::span<const char *const> resources)
{
    largeImages_.clear();
    for (const char *resource : resources) {
        QPixmap image(QString::fromLatin1(resource));
        // Pixels of exactly this colour become transparent, so an image's silver background does
        // not show around its icon.
        image.setMask(image.createMaskFromColor(QColor(192, 192, 192)));
        largeImages_.append(image);
    }
}

QPixmap ListViewControl::largeImage(int index) const
{
    // Image indexes count from 1: index 1 reads the first pixmap, at(0).
    Q_ASSERT(index >= 1 && index <= largeImages_.size());
    return largeImages_.at(index - 1);
}

void ListViewControl::addItem(int position, const QString &key, const QString &text, int largeIcon)
{
    // With three rows, positions 1 to 4 are allowed; position 4 inserts at row 3, after the last
    // row.
    Q_ASSERT(position >= 1 && position <= count() + 1);
    auto *item = new QListWidgetItem(QIcon(largeImage(largeIcon)), text);
    item->setData(kKeyRole, key);
    list_->insertItem(position - 1, item);
}

int ListViewControl::count() const
{
    return list_->count();
}

QString ListViewControl::itemKey(int position) const
{
    return list_->item(position - 1)->data(kKeyRole).toString();
}

QString ListViewControl::itemText(int position) const
{
    return list_->item(position - 1)->text();
}

void ListViewControl::selectItem(int position)
{
    list_->setCurrentRow(position - 1, QItemSelectionModel::ClearAndSelect);
}

int ListViewControl::selectedPosition() const
{
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    // The widget's 0-based row becomes a position by adding one, so the first row reports 1 and no
    // selection reports 0.
    return selected.isEmpty() ? 0 : list_->row(selected.constFirst()) + 1;
}

} // namespace forms
