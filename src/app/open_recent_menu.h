#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

class QAction;
class QMenu;

namespace merxly::model {
class RecentItemsManager;
}

namespace merxly::app {

// Keeps the Open Recent submenu in step with the Open Recent list: one
// entry per file, newest first, above the submenu's own items (a separator
// and "Clear"). An entry shows the current name of its file and is enabled
// while the file can be found; choosing it hands the file to open.
class OpenRecentMenu final : public QObject {
    Q_OBJECT
public:
    OpenRecentMenu(QMenu& submenu, const model::RecentItemsManager& items,
                   std::function<void(const QString& file)> open);

    // Rebuilds the entries from the list; the submenu does so itself each
    // time it opens.
    void refresh();

    // The entries now in the submenu, top first.
    QList<QAction*> entries() const;

private:
    QMenu& submenu_;
    const model::RecentItemsManager& items_;
    std::function<void(const QString&)> open_;
    QList<QPointer<QAction>> entries_;
};

} // namespace merxly::app
