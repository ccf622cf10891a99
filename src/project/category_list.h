#pragma once

#include "model/project.h"

#include <QString>
#include <memory>

namespace merxly::project {

// Operations on the project's category list that keep its rules: names are
// unique (the product editor saves a category by its name), and a category's
// output folder follows its position in the list.
namespace categories {

// Category names are compared trimmed and without regard to letter case.
bool sameName(const QString& first, const QString& second);

// The position of the category with this name, or -1; `except` is left out
// of the search (the category being renamed).
int indexOfName(const model::Project& project, const QString& name,
                const model::Roll* except = nullptr);

// The message that refuses a name another category already has.
QString duplicateNameMessage(const QString& name);

// The position of this very category in the list, or -1.
int indexOf(const model::Project& project, const model::Roll* roll);

// Removes the category at the position. The categories after it move up one
// position and so into another output folder: their published mark is
// cleared so that "Publish New" writes them there. False when there is no
// such position.
bool remove(model::Project& project, int index);

// The text shown in place of a password in the category list.
QString passwordMask(const QString& password);

} // namespace categories
} // namespace merxly::project
