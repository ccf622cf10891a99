#pragma once

#include <QIcon>

namespace merxly::ui::editor {

// The pictures of the product editor's five navigation buttons, drawn here.
enum class NavigationIcon { Up, Down, Left, Right, Delete };

QIcon navigationIcon(NavigationIcon kind);

} // namespace merxly::ui::editor
