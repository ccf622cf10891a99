#include "app/open_recent_menu.h"

#include "model/recent_items.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

using merxly::model::RecentItemsManager;

namespace merxly::app {
namespace {

// Entries are numbered as desktop programs number recent files, so Alt and
// a digit opens one: "&1" to "&9", then "1&0"; any further entry goes
// without. An "&" in the file name is shown, not taken as an access key.
QString numberedCaption(int index, QString name) {
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    const int number = index + 1;
    if (number < 10)
        return u'&' + QString::number(number) + u' ' + name;
    if (number == 10)
        return QStringLiteral("1&0 ") + name;
    return QString::number(number) + u' ' + name;
}

} // namespace

OpenRecentMenu::OpenRecentMenu(QMenu& submenu, const RecentItemsManager& items,
                               std::function<void(const QString&)> open)
    : QObject(&submenu), submenu_(submenu), items_(items), open_(std::move(open)) {
    connect(&submenu_, &QMenu::aboutToShow, this, &OpenRecentMenu::refresh);
    refresh();
}

void OpenRecentMenu::refresh() {
    // An entry may be the very one whose choice led here, so it goes once
    // its signal has returned.
    for (const QPointer<QAction>& entry : entries_) {
        if (entry) {
            submenu_.removeAction(entry);
            entry->deleteLater();
        }
    }
    entries_.clear();

    QAction* firstFixed = submenu_.actions().value(0);
    const QStringList& references = items_.entries();
    for (int i = 0; i < references.size(); ++i) {
        const QString reference = references.at(i);
        const auto file = items_.File(i);
        auto* entry = new QAction(
            numberedCaption(i, QFileInfo(file.value_or(reference)).fileName()), &submenu_);
        entry->setObjectName(QStringLiteral("RecentItemsMenuItem"));
        entry->setData(reference);
        entry->setEnabled(file.has_value());
        connect(entry, &QAction::triggered, this, [this, reference] {
            // The file may have gone since the submenu was shown.
            if (QFileInfo(reference).isAbsolute() && QFileInfo::exists(reference))
                open_(reference);
        });
        submenu_.insertAction(firstFixed, entry);
        entries_.append(entry);
    }
}

QList<QAction*> OpenRecentMenu::entries() const {
    QList<QAction*> shown;
    for (const QPointer<QAction>& entry : entries_) {
        if (entry)
            shown.append(entry);
    }
    return shown;
}

} // namespace merxly::app
