#include "app_fixture.h"

#include "settings/settings.h"
#include "ui/editor/product_editor.h"
#include "ui/widgets/edit_fields.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace merxly::app {
namespace {

// A merchant's first session: a category from a folder of pictures, an
// output folder and a site name, Publish All, and the project saved and
// opened again.
class PublishEndToEndTest : public test::AppTest {
protected:
    PublishEndToEndTest() {
        startApp();
        QDir(home()).mkpath(QStringLiteral("pictures"));
        for (const char* name : {"red hat.jpg", "blue's.jpg"})
            QImage(64, 48, QImage::Format_RGB32).save(path("pictures/" + QString(name)), "JPG");
        window().hooks().openIndexPage = [this](const QString& page) { openedPage = page; };
    }

    ui::project::ProjectWindow& window() { return *app->projectWindow(); }
    template <typename T> T* child(const char* name) {
        T* found = window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    QString openedPage;
};

TEST_F(PublishEndToEndTest, CategoryFromAFolderIsPublishedSavedAndOpenedAgain) {
    ui::project::NewCategoryRequest request;
    request.name = QStringLiteral("Hats");
    request.description = QStringLiteral("Hats for every head");
    request.source = path(QStringLiteral("pictures"));
    window().hooks().openNewCategoryEditor(request);
    ui::editor::ProductEditor* editor = ui::editor::ProductEditor::existing();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->products().size(), 2);
    editor->findChild<QPushButton*>(QStringLiteral("SaveButton1"))->click();
    ASSERT_EQ(window().categoryModel().rowCount(), 1);

    ui.queueChoice(path(QStringLiteral("site")));
    child<QPushButton>("SelectFolderButton")->click();
    QLineEdit* siteName = child<QLineEdit>("EventNameField");
    siteName->setFocus();
    QTest::keyClicks(siteName, QStringLiteral("My Hat Shop"));
    // The site name is a select-all field: the Edit menu selects all of it.
    ASSERT_NE(qobject_cast<ui::widgets::EditSelectAllField*>(siteName), nullptr);
    child<QPushButton>("RemakeAllButton")->click();

    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('\n').toStdString();
    const QString index = path(QStringLiteral("site/index.html"));
    EXPECT_EQ(openedPage, index);
    const QString page = QString::fromUtf8(test::readBytes(index));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE")) << page.left(80).toStdString();
    EXPECT_TRUE(page.contains("cat0/index.html"));
    EXPECT_TRUE(page.contains("Hats for every head"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("site/cat0"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("site/wcreated.jpg"))));
    EXPECT_TRUE(app->project().RollList[0]->RollCreatedSinceChanges);

    ui.queueChoice(path(QStringLiteral("hats.txt")));
    app->dispatch(QStringLiteral("FileSavedEderas"));
    app->Event_OpenDocument(path(QStringLiteral("hats.txt")));
    ASSERT_EQ(window().categoryModel().rowCount(), 1);
    const auto& roll = app->project().RollList[0];
    EXPECT_EQ(roll->RollMainName, "Hats");
    EXPECT_EQ(roll->Rollcontents.size(), 2);
    EXPECT_EQ(child<QLineEdit>("EventNameField")->text(), "My Hat Shop");
    EXPECT_EQ(app->project().settings.get(keys::prefs::outfield), path(QStringLiteral("site")));
}

} // namespace
} // namespace merxly::app
