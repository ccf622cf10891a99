#include "ui/editor/editor_hooks.h"

#include "ui/editor/product_editor.h"
#include "ui/project/project_window.h"

using merxly::model::Roll;

namespace merxly::ui::editor {
namespace {

// The editor window, built over the window's project when none is open; a
// new one reports its saves to the window.
ProductEditor* editorFor(ui::project::ProjectWindow& window) {
    if (ProductEditor* open = ProductEditor::existing())
        return open;
    ProductEditor* editor = ProductEditor::instance(window.project(), &window);
    QObject::connect(editor, &ProductEditor::categorySaved, &window,
                     [&window](const std::shared_ptr<Roll>& roll) { window.categorySaved(roll); });
    return editor;
}

} // namespace

void attachProductEditor(ui::project::ProjectWindow& window) {
    ui::project::ProjectWindowHooks& hooks = window.hooks();
    hooks.openNewCategoryEditor = [&window](const ui::project::NewCategoryRequest& request) {
        editorFor(window)->openNewCategory(request);
    };
    hooks.openCategoryEditor = [&window](const std::shared_ptr<Roll>& roll) {
        editorFor(window)->openCategory(roll);
    };
    hooks.closeProductEditor = [] {
        if (ProductEditor* open = ProductEditor::existing())
            open->close();
    };
}

} // namespace merxly::ui::editor
