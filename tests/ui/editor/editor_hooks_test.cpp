/*
 * Checks that the project window and the product editor work together through the hooks that
 * attachProductEditor installs. A request opens the editor on a folder, saving puts the new
 * category into the project and into the window's list, and the same category can then be reopened
 * and closed again without another entry. The project lives in the window, and its home folder is
 * a temporary one holding a single picture.
 */
#include "ui/editor/editor_hooks.h"

#include "settings/keys/page/thumbnails.h"
#include "settings/settings.h"
#include "support/temp_home.h"
#include "ui/editor/product_editor.h"
#include "ui/project/project_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

using merxly::model::Roll;

namespace merxly::ui::editor {
namespace {

class EditorHooksTest : public test::TempHomeTest {
protected:
    EditorHooksTest() {
        attachProductEditor(window);
        window.project().settings.set(keys::prefs::ThumbField, QStringLiteral("100"));
        QDir(home()).mkpath(QStringLiteral("pictures"));
        QImage(40, 30, QImage::Format_RGB32).save(path(QStringLiteral("pictures/p.jpg")), "JPG");
    }

    void save() {
        // Goes through existing() because the hooks open the editor and hand nothing back to the
        // test.
        ProductEditor::existing()->findChild<QPushButton*>(QStringLiteral("SaveButton1"))->click();
    }

    ui::project::ProjectWindow window;
};

TEST_F(EditorHooksTest, TheProjectWindowOpensTheEditorAndListsWhatItSaves) {
    ui::project::NewCategoryRequest request;
    request.name = QStringLiteral("Prints");
    request.source = path(QStringLiteral("pictures"));
    window.hooks().openNewCategoryEditor(request);
    ProductEditor* editor = ProductEditor::existing();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), &window);
    EXPECT_EQ(editor->products().contents(), QStringList{"p.jpg"});
    save();
    ASSERT_EQ(window.project().RollList.size(), 1);
    EXPECT_EQ(window.categoryModel().rowCount(), 1);
    const std::shared_ptr<Roll> roll = window.categoryModel().rollAt(0);
    EXPECT_EQ(roll->Rollcontents, QStringList{"p.jpg"});

    window.hooks().openCategoryEditor(roll);
    ASSERT_NE(ProductEditor::existing(), nullptr);
    EXPECT_EQ(ProductEditor::existing()->openedCategory(), roll);
    window.hooks().closeProductEditor();
    // The closed editor is deleted through a posted event. No event loop runs here, so the event
    // has to be delivered by hand before existing() can give null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ProductEditor::existing(), nullptr);
    EXPECT_EQ(window.categoryModel().rowCount(), 1);
}

} // namespace
} // namespace merxly::ui::editor
