/*
 * Shows a project's categories as a Qt table and keeps the views in step with the list. Reads go
 * through rollAt to rows_, the model's own copy of the list, while changes go to project_.RollList
 * and are then copied back to rows_ between the matching begin and end calls. append and remove
 * call follow() first, so that changes made elsewhere are announced before their own row number is
 * worked out.
 */
#include "project/category_list_model.h"

#include "project/category_list.h"

using merxly::model::Project;
using merxly::model::Roll;

namespace merxly::project {

CategoryListModel::CategoryListModel(Project& project, QObject* parent)
    : QAbstractTableModel(parent), project_(project), rows_(project.RollList) {}

int CategoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rows_.size());
}

int CategoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CategoryListModel::data(const QModelIndex& index, int role) const {
    // Tooltips take the same path as the cell text, so the password is masked there too.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    const std::shared_ptr<Roll> roll = rollAt(index.row());
    if (!roll)
        return {};
    switch (index.column()) {
    case Category:
        return roll->RollMainName;
    case Description:
        return roll->RollMainDesc;
    case Path:
        return roll->RollMainpath;
    case Lock:
        // The product editor makes categories without a lock value; they
        // are not locked, and the list says so.
        return roll->RollLock.isEmpty() ? QStringLiteral("No") : roll->RollLock;
    case Template:
        return roll->RollTemplate;
    case Password:
        return categories::passwordMask(roll->RollPassword);
    default:
        return {};
    }
}

QVariant CategoryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // Indexed by the Column enum, so the headings must keep its order.
    static const char* const headings[ColumnCount] = {"Category", "Description", "Path",
                                                      "Lock",     "Template",    "Password"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(headings[section])
                                                 : QVariant();
}

std::shared_ptr<Roll> CategoryListModel::rollAt(int row) const {
    if (row < 0 || row >= rows_.size())
        return {};
    return rows_.at(row);
}

int CategoryListModel::append(std::shared_ptr<Roll> roll) {
    // Were the project at 4 categories and rows_ at 3, skipping this would announce one new row
    // while rows_ grew by two.
    follow();
    const int row = int(rows_.size());
    beginInsertRows({}, row, row);
    project_.RollList.append(std::move(roll));
    rows_ = project_.RollList;
    endInsertRows();
    return row;
}

bool CategoryListModel::remove(int row) {
    follow();
    if (row < 0 || row >= rows_.size())
        return false;
    beginRemoveRows({}, row, row);
    // This also clears marks on later categories; no column shows them, so the removal is all the
    // views need to hear.
    categories::remove(project_, row);
    rows_ = project_.RollList;
    endRemoveRows();
    return true;
}

void CategoryListModel::follow() {
    const QList<std::shared_ptr<Roll>>& now = project_.RollList;
    if (now == rows_)
        return;
    // The longest unchanged stretches at both ends; what lies between them
    // was added or removed.
    const qsizetype shorter = qMin(rows_.size(), now.size());
    qsizetype head = 0;
    while (head < shorter && rows_.at(head) == now.at(head))
        ++head;
    qsizetype tail = 0;
    // The limit keeps the two stretches from overlapping: going from A, A to A gives head 1 and
    // tail 0, so one row is removed. Without it tail would be 1 and added -1.
    while (tail < shorter - head &&
           rows_.at(rows_.size() - 1 - tail) == now.at(now.size() - 1 - tail))
        ++tail;
    const int first = int(head);
    const int removed = int(rows_.size() - head - tail);
    const int added = int(now.size() - head - tail);
    // From A, B, C to A, X, B, C head is 1 and tail 2, so row 1 is inserted. Both counts cannot be
    // 0, as equal lists returned above.
    if (removed == 0) {
        beginInsertRows({}, first, first + added - 1);
        rows_ = now;
        endInsertRows();
    } else if (added == 0) {
        beginRemoveRows({}, first, first + removed - 1);
        rows_ = now;
        endRemoveRows();
    } else {
        reload();
    }
}

void CategoryListModel::rollChanged(int row) {
    if (row >= 0 && row < rowCount())
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void CategoryListModel::allChanged() {
    // An empty list has no first or last cell to name.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void CategoryListModel::reload() {
    beginResetModel();
    rows_ = project_.RollList;
    endResetModel();
}

} // namespace merxly::project
