#include "project/category_list_model.h"

#include "project/category_list.h"

namespace merxly {

CategoryListModel::CategoryListModel(Project& project, QObject* parent)
    : QAbstractTableModel(parent), project_(project) {}

int CategoryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(project_.RollList.size());
}

int CategoryListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CategoryListModel::data(const QModelIndex& index, int role) const {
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
        return roll->RollLock;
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
    static const char* const headings[ColumnCount] = {"Category", "Description", "Path",
                                                      "Lock",     "Template",    "Password"};
    return section >= 0 && section < ColumnCount ? QString::fromLatin1(headings[section])
                                                 : QVariant();
}

std::shared_ptr<Roll> CategoryListModel::rollAt(int row) const {
    if (row < 0 || row >= project_.RollList.size())
        return {};
    return project_.RollList.at(row);
}

int CategoryListModel::append(std::shared_ptr<Roll> roll) {
    const int row = int(project_.RollList.size());
    beginInsertRows({}, row, row);
    project_.RollList.append(std::move(roll));
    endInsertRows();
    return row;
}

bool CategoryListModel::remove(int row) {
    if (row < 0 || row >= project_.RollList.size())
        return false;
    beginRemoveRows({}, row, row);
    categories::remove(project_, row);
    endRemoveRows();
    return true;
}

void CategoryListModel::rollChanged(int row) {
    if (row >= 0 && row < rowCount())
        Q_EMIT dataChanged(index(row, 0), index(row, ColumnCount - 1));
}

void CategoryListModel::allChanged() {
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

void CategoryListModel::reload() {
    beginResetModel();
    endResetModel();
}

} // namespace merxly
