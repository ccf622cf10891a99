#pragma once

#include "model/project.h"

#include <QAbstractTableModel>
#include <memory>

namespace merxly::project {

// The project window's category list as a view of Project::RollList: row i
// is category i, its six columns the category's name, description, image
// folder, lock, template and password. The password shows masked, and a
// lock never set shows "No". Changes to the list go through here so that
// every view follows: a view only ever learns of a row through the model's
// own insert, remove and reset announcements.
class CategoryListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Category, Description, Path, Lock, Template, Password, ColumnCount };

    explicit CategoryListModel(model::Project& project, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    std::shared_ptr<model::Roll> rollAt(int row) const;

    // Appends a category and its row; returns the row.
    int append(std::shared_ptr<model::Roll> roll);
    // Removes a category (see categories::remove); false when there is no
    // such row.
    bool remove(int row);
    // The project's list was changed without the model (the product editor's
    // save appends the category it made): the difference is announced to the
    // views, rows added or removed in one place as such, anything else as a
    // reset.
    void follow();
    // The row's category was changed in place.
    void rollChanged(int row);
    // Every row may have changed (after a publish run).
    void allChanged();
    // The list was replaced as a whole (a project loaded, New, an import).
    void reload();

private:
    model::Project& project_;
    // The categories the views were told of, in their order. Rows are read
    // from here, so a category the project gained behind the model's back
    // stays unseen until follow() announces it.
    QList<std::shared_ptr<model::Roll>> rows_;
};

} // namespace merxly::project
