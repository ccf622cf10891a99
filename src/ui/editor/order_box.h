#pragma once

#include "model/product_arrays.h"

#include <QTreeWidget>
#include <QUrl>
#include <functional>

namespace merxly::ui::editor {

// The product editor's list of products: one row per product, with the
// product's nine values as cells of which only the name and the short
// description are shown. The list holds no data of its own: it is filled
// from the working arrays, and clicks, arrow keys and drops are handed to
// the editor, which changes the arrays and fills the list again.
class OrderBox : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kCellCount = 9;
    // The cell shown beside the name.
    static constexpr int kShownDescription = 2;

    explicit OrderBox(QWidget* parent = nullptr);

    // Asked before a click on a row selects it; false swallows the click.
    std::function<bool(int row)> rowClickFilter;

    // Fills the list from the arrays, leaving no row selected.
    void setRows(const model::ProductArrays& arrays);
    int rowCount() const { return topLevelItemCount(); }
    // Cell `cell` (0 to 8) of a row; empty for a row that does not exist.
    QString cell(int row, int cell) const;

    // The selected row, -1 when none.
    int selectedRow() const;
    // Selects a row; a row that does not exist leaves no row selected.
    void selectRow(int row);

    // Where a drop at this point of the viewport puts the dragged row: the
    // row it goes before, or the row count for after the last one.
    int dropPlaceAt(const QPoint& viewportPoint) const;

Q_SIGNALS:
    // Up (-1) or down (+1) pressed in the list.
    void arrowPressed(int step);
    // A row dragged within the list and dropped before `dropPlace`.
    void rowDropped(int from, int dropPlace);
    // Files or folders dragged in from outside and dropped on the list.
    void urlsDropped(const QList<QUrl>& urls);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Answers a drag from outside the list; false for a row being dragged.
    bool takeExternalDrag(QDragMoveEvent* event);
    void fitColumns();
};

} // namespace merxly::ui::editor
