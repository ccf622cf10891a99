#pragma once

namespace merxly::ui::project {
class ProjectWindow;
}

namespace merxly::ui::editor {

// Lets the project window open the product editor on a new or an existing
// category, close it when a publish run has used the working arrays, and
// hear when the editor saved a category.
void attachProductEditor(ui::project::ProjectWindow& window);

} // namespace merxly::ui::editor
