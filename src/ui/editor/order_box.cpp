/*
 * Shows the products as rows of a list and reports what the user wants done with them, without
 * changing the product arrays itself. setRows() fills the list from the arrays. Arrow keys, row
 * drops and files dropped from outside leave as signals, and the receiver is expected to update
 * the arrays and refill the list. Row numbers are positions among the top-level items.
 */
#include "ui/editor/order_box.h"

#include <QDropEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>

using merxly::model::Product;
using merxly::model::ProductArrays;

namespace merxly::ui::editor {

OrderBox::OrderBox(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("OrderBox"));
    setColumnCount(kCellCount);
    setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Description"),
                     QStringLiteral("ShortDesc"), QStringLiteral("Option"), QStringLiteral("Path"),
                     QStringLiteral("Rotation"), QString(), QString(), QString()});
    // Only the name and the short description are seen: the short one is
    // what shoppers see in the order pages and the cart. The other cells
    // travel with their row.
    for (int column = 1; column < kCellCount; ++column)
        setColumnHidden(column, column != kShownDescription);
    // Only the position on screen changes. Logical column numbers, which cell() and fitColumns()
    // use, stay the same.
    header()->moveSection(header()->visualIndex(kShownDescription), 1);
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::Interactive);
    header()->setSectionsMovable(false);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(QAbstractItemView::InternalMove);
    setDefaultDropAction(Qt::MoveAction);
}

// Replaces all rows. The old items are deleted and the selection goes with them, so a caller that
// wants a row selected calls selectRow() afterwards.
void OrderBox::setRows(const ProductArrays& arrays) {
    setUpdatesEnabled(false);
    // Keeps the refill from sending out selection signals for rows that are being thrown away.
    const QSignalBlocker blocker(this);
    clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(arrays.size());
    for (int i = 0; i < arrays.size(); ++i) {
        const Product product = arrays.at(i);
        auto* item = new QTreeWidgetItem(
            QStringList{product.contents, product.desc, product.sdesc, product.options,
                        product.paths, product.rotation, product.individualText,
                        product.individualCostText, product.individualShipText});
        // Without the drop flag a row is no target itself, so a dragged row can't become the child
        // of another.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
        items.append(item);
    }
    addTopLevelItems(items);
    setUpdatesEnabled(true);
}

QString OrderBox::cell(int row, int cellIndex) const {
    const QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
    return item ? item->text(cellIndex) : QString();
}

// Returns -1 when nothing is selected. Single selection mode makes the first entry the only one.
int OrderBox::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.first());
}

// A row that is negative or past the end clears the selection instead.
void OrderBox::selectRow(int row) {
    QTreeWidgetItem* item = row >= 0 ? topLevelItem(row) : nullptr;
    if (!item) {
        clearSelection();
        return;
    }
    setCurrentItem(item);
    item->setSelected(true);
    scrollToItem(item);
}

// Returns the gap a drop falls into, from 0 for before the first row; below the last row it is
// rowCount(). For row 2 covering y 40 to 59 the centre is 49, so y 45 gives 2 and y 52 gives 3.
int OrderBox::dropPlaceAt(const QPoint& viewportPoint) const {
    const QModelIndex index = indexAt(viewportPoint);
    if (!index.isValid())
        return rowCount();
    const QRect rect = visualRect(index);
    return viewportPoint.y() < rect.center().y() ? index.row() : index.row() + 1;
}

void OrderBox::mousePressEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    // A press on the empty area stops here, so the base class doesn't clear the selection.
    if (!index.isValid()) {
        event->accept();
        return;
    }
    // The filter can veto a press before the selection changes. With no filter set, every row can
    // be clicked.
    if (rowClickFilter && !rowClickFilter(index.row())) {
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void OrderBox::keyPressEvent(QKeyEvent* event) {
    // Every key stays in the list: no selection by typing.
    event->accept();
    // The selection doesn't move here; the signal only carries the step, -1 for up and 1 for down.
    if (event->key() == Qt::Key_Up)
        Q_EMIT arrowPressed(-1);
    else if (event->key() == Qt::Key_Down)
        Q_EMIT arrowPressed(1);
}

// Returns true when the drag came from outside and has been answered here, and false for the
// list's own rows, which the base class then handles.
bool OrderBox::takeExternalDrag(QDragMoveEvent* event) {
    // Files and folders dragged in from outside are taken as a whole, not
    // as rows.
    if (event->source() == this)
        return false;
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
    else
        event->ignore();
    return true;
}

void OrderBox::dragEnterEvent(QDragEnterEvent* event) {
    if (!takeExternalDrag(event))
        QTreeWidget::dragEnterEvent(event);
}

void OrderBox::dragMoveEvent(QDragMoveEvent* event) {
    if (!takeExternalDrag(event))
        QTreeWidget::dragMoveEvent(event);
}

void OrderBox::dropEvent(QDropEvent* event) {
    if (event->source() != this) {
        if (!event->mimeData()->hasUrls()) {
            event->ignore();
            return;
        }
        event->acceptProposedAction();
        Q_EMIT urlsDropped(event->mimeData()->urls());
        return;
    }
    // The dragged row is the selected one. The place is counted with that row still in the list:
    // dragging row 0 below row 2 reports 0 and 3.
    const int from = selectedRow();
    const int place = dropPlaceAt(event->position().toPoint());
    // The list does not move the row itself: the editor moves the product
    // in the arrays and fills the list again. A copy action keeps the drag
    // from removing the dragged row afterwards.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (from >= 0)
        Q_EMIT rowDropped(from, place);
}

void OrderBox::resizeEvent(QResizeEvent* event) {
    // The base class goes first so the column widths are worked out after its own resize handling.
    QTreeWidget::resizeEvent(event);
    fitColumns();
}

void OrderBox::fitColumns() {
    const int width = viewport()->width();
    setColumnWidth(0, width * 40 / 100);
    // The second column takes what is left, so rounding leaves no gap: a width of 333 splits into
    // 133 and 200.
    setColumnWidth(kShownDescription, width - width * 40 / 100);
}

} // namespace merxly::ui::editor
