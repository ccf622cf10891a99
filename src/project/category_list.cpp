/*
 * Looks up, compares and removes categories in a project's RollList; searches answer with a
 * position or -1, and names are matched through sameName, so the rules on spaces and letter case
 * sit in one place.
 */
#include "project/category_list.h"

#include "base/text_clamp.h"

using merxly::model::Project;
using merxly::model::Roll;

namespace merxly::project::categories {

bool sameName(const QString& first, const QString& second) {
    return base::text::trim(first).compare(base::text::trim(second), Qt::CaseInsensitive) == 0;
}

int indexOfName(const Project& project, const QString& name, const Roll* except) {
    for (int i = 0; i < project.RollList.size(); ++i) {
        const Roll* roll = project.RollList.at(i).get();
        if (roll != except && sameName(roll->RollMainName, name))
            return i;
    }
    return -1;
}

QString duplicateNameMessage(const QString& name) {
    return QStringLiteral("There is already a category named \"") + base::text::trim(name) +
           QStringLiteral("\". Please enter another name for this category.");
}

// Goes by the object's address, not its name, so a copy of a category is not found.
int indexOf(const Project& project, const Roll* roll) {
    for (int i = 0; i < project.RollList.size(); ++i) {
        if (project.RollList.at(i).get() == roll)
            return i;
    }
    return -1;
}

bool remove(Project& project, int index) {
    if (index < 0 || index >= project.RollList.size())
        return false;
    project.RollList.removeAt(index);
    // Removing 1 of four leaves the old 2 and 3 at 1 and 2; both are cleared, while 0 keeps its
    // mark.
    for (int i = index; i < project.RollList.size(); ++i)
        project.RollList.at(i)->RollCreatedSinceChanges = false;
    return true;
}

QString passwordMask(const QString& password) {
    // A fixed length, so the list does not tell how long the password is.
    return password.isEmpty() ? QString() : QString(8, QChar(0x2022));
}

} // namespace merxly::project::categories
