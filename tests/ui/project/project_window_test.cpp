/*
 * Drives a shown project window through its own widgets and checks what ends up in the project's
 * categories, its settings, the category list and the output folder. Tests reach controls by
 * object name, put categories into RollList and call reloadCategories, or change settings and call
 * showSettings, so that the window takes up what was changed behind its back. Answers and folder
 * choices are queued on the inherited ui before the click that uses them, and its messages and
 * questions are read afterwards. Hooks on the window stand in for opening pages, other windows and
 * the publish runner, and record what they were given.
 */
#include "ui/project/project_window.h"

#include "model/editor/category_editing.h"
#include "platform/app_paths.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/text_styles.h"
#include "settings/order_methods.h"
#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using merxly::model::Roll;
using merxly::model::editor::CategorySave;
using merxly::model::editor::saveCategory;
using merxly::model::editor::SavedCategory;
using merxly::settings::Settings;

namespace merxly::ui::project {
namespace {

using test::makeRoll;
using Answer = platform::UserInteraction::Answer;

// The base class is constructed before the window member, so the window is built with the test
// home already in place. GoogleTest makes a new fixture for each test, so no category, setting or
// opened page carries over.
class ProjectWindowTest : public test::TempHomeTest {
protected:
    ProjectWindowTest() {
        // Recording the page instead of opening it lets a test tell from openedPages whether a
        // publish got as far as showing its result, and with which file.
        window.hooks().openIndexPage = [this](const QString& page) { openedPages.append(page); };
        // The built-in page template, as a started application has it.
        window.project().settings.set(keys::prefs::BasicBox, true);
        // Checks of isVisible, focus and geometry need a shown window: a child of a hidden window
        // counts as not visible whatever its own state.
        window.show();
    }

    // Looks for both the object name and the widget type, so a control that changes its class is a
    // miss too. ASSERT_NE cannot be used in a function that returns a value; a miss is therefore
    // recorded and null returned, which the caller then dereferences.
    template <typename T> T* child(const char* name) {
        T* found = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // QPushButton::click does nothing on a disabled button, so a click that must have an effect
    // also proves that the button was enabled.
    void click(const char* button) { child<QPushButton>(button)->click(); }
    // Goes through the view rather than a method of the window, so the details have to follow the
    // view's current row, as they do for the arrow keys.
    void select(int row) {
        auto* list = child<QTableView>("RollBox");
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    // Reads the model directly. This can be right even when the view was never told of a new row,
    // which is why shownRows and shownCell ask the view instead.
    QString cell(int row, int column) {
        const auto& model = window.categoryModel();
        return model.data(model.index(row, column)).toString();
    }
    // What the list shows: the rows its header has heard of, and the text of
    // each cell the view draws.
    int shownRows() { return child<QTableView>("RollBox")->verticalHeader()->count(); }
    // Uses the model the view itself holds, not categoryModel(), so a view left on another model
    // would be noticed.
    QString shownCell(int row, int column) {
        auto* list = child<QTableView>("RollBox");
        return list->model()->index(row, column).data().toString();
    }
    // "Save Category" of the product editor on a category it made.
    std::shared_ptr<Roll> saveNewCategory(const QString& name, const QString& description) {
        // Passing no existing category makes saveCategory create one. The project then holds it,
        // but the list learns of it through categorySaved, so both calls are needed and in this
        // order.
        CategorySave save;
        save.header = {name, description, QStringLiteral(" - ")};
        const SavedCategory saved = saveCategory(window.project(), nullptr, save);
        window.categorySaved(saved.roll);
        return saved.roll;
    }
    void addThree() {
        // Rows follow RollList: Shirts is 0, Hats 1 and Shoes 2. Only Shirts has a description and
        // only Hats has a lock and a password, so a field left over from the previous row shows up
        // as a wrong value.
        window.project().RollList = {makeRoll("Shirts", {"s.jpg"}, "Cotton"),
                                     makeRoll("Hats", {"h.jpg"}), makeRoll("Shoes", {"x.jpg"})};
        // The lower-case "yes" is deliberate input: the Lock box has to read it as ticked,
        // although saving from the window writes "Yes".
        window.project().RollList[1]->RollLock = "yes";
        window.project().RollList[1]->RollPassword = "pw";
        // RollList was assigned without the window's knowledge; until this call the list still
        // stands for the old categories.
        window.reloadCategories();
    }

    ProjectWindow window;
    QStringList openedPages;
};

TEST_F(ProjectWindowTest, TitleSizeAndCategoryListWidth) {
    EXPECT_EQ(window.windowTitle(), "Merxly Professional by Merxly Labs");
    EXPECT_EQ(window.objectName(), "Main2");
    EXPECT_GE(window.width(), 823);
    EXPECT_GE(window.height(), 620);
    auto* central = window.centralWidget();
    // The list takes the width of the central widget less 40 pixels, before and after the resize
    // below, so it must grow with the window.
    EXPECT_EQ(child<QTableView>("RollBox")->width(), central->width() - 40);
    window.resize(window.width() + 200, window.height() + 100);
    // Delivers the pending resize and layout events; without it the geometry read next could still
    // be the old one.
    QApplication::processEvents();
    EXPECT_EQ(child<QTableView>("RollBox")->width(), central->width() - 40);
    // Bottom-right buttons keep their distance to the corner.
    auto* publishAll = child<QPushButton>("RemakeAllButton");
    // At the base width of 823 the button starts at 699 and is 100 wide. QRect::right() is left +
    // width - 1, so 798, which leaves 25. The height works the same way: 620 - 594 leaves 26.
    EXPECT_EQ(central->width() - publishAll->geometry().right(), 823 - (699 + 100 - 1));
    EXPECT_EQ(central->height() - publishAll->geometry().bottom(), 620 - (573 + 22 - 1));
}

TEST_F(ProjectWindowTest, DetailsShowTheCurrentRowWhateverMovedIt) {
    addThree();
    // No category chosen: a tick in the Lock box would be dropped.
    EXPECT_FALSE(child<QCheckBox>("LockBox")->isEnabled());
    // Hats is the row with a lock and a password but no template, so one selection shows both
    // states: a ticked box enables its field, an unticked one disables it.
    select(1);
    EXPECT_EQ(child<QLineEdit>("NameField")->text(), "Hats");
    EXPECT_TRUE(child<QCheckBox>("LockBox")->isEnabled());
    EXPECT_TRUE(child<QCheckBox>("LockBox")->isChecked());
    EXPECT_TRUE(child<QCheckBox>("PassBox")->isChecked());
    EXPECT_TRUE(child<QLineEdit>("PassField")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("PassField")->text(), "pw");
    EXPECT_FALSE(child<QCheckBox>("templateBox")->isChecked());
    EXPECT_FALSE(child<QLineEdit>("TemplateField")->isEnabled());

    auto* list = child<QTableView>("RollBox");
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(child<QLineEdit>("NameField")->text(), "Shirts");
    EXPECT_EQ(child<QPlainTextEdit>("DescField")->toPlainText(), "Cotton");
    // The first Up went from row 1 to row 0; this one has nowhere to go and must leave the row
    // current rather than wrap round or clear it.
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 0);
    // Neither a letter nor End may move the current row. An item view's type-ahead search could
    // otherwise jump from Shirts to Shoes on an S.
    QTest::keyClick(list, Qt::Key_S);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentIndex().row(), 0);
    // Three presses from row 0 give 1, 2 and 2 again, as the last row is the end. The way leads
    // through Hats, so the empty password field checked below proves that "pw" was cleared on
    // leaving it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_EQ(child<QLineEdit>("NameField")->text(), "Shoes");
    EXPECT_FALSE(child<QLineEdit>("PassField")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("PassField")->text(), "");
}

TEST_F(ProjectWindowTest, SaveCategoryRenamesLocksAndSetsTemplateAndPassword) {
    addThree();
    // Holds the category object itself. Should a save put a new object into RollList instead of
    // changing this one, the checks on hats would still see the old name and fail.
    const auto hats = window.project().RollList[1];
    // Set beforehand so that the check after the save shows that editing these details leaves the
    // mark alone.
    hats->RollCreatedSinceChanges = true;
    select(1);
    child<QLineEdit>("NameField")->setText("Caps");
    child<QPlainTextEdit>("DescField")->setPlainText("Two\nlines");
    child<QCheckBox>("LockBox")->setChecked(false);
    child<QCheckBox>("templateBox")->setChecked(true);
    child<QLineEdit>("TemplateField")->setText("/templates/caps.html");
    child<QCheckBox>("PassBox")->setChecked(false);
    click("PushButton1");

    EXPECT_EQ(hats->RollMainName, "Caps");
    // Line breaks are stored as carriage returns: the field's "Two\nlines" becomes "Two\rlines" in
    // the category.
    EXPECT_EQ(hats->RollMainDesc, "Two\rlines");
    EXPECT_EQ(hats->RollLock, "No");
    EXPECT_EQ(hats->RollTemplate, "/templates/caps.html");
    EXPECT_EQ(hats->RollPassword, "");
    // The path, the pictures and the mark were not edited, so the save must write the edited
    // values into the category without resetting the rest.
    EXPECT_EQ(hats->RollMainpath, "/pictures");
    EXPECT_EQ(hats->Rollcontents, QStringList{"h.jpg"});
    EXPECT_TRUE(hats->RollCreatedSinceChanges);
    EXPECT_EQ(cell(1, merxly::project::CategoryListModel::Category), "Caps");
    EXPECT_EQ(cell(1, merxly::project::CategoryListModel::Lock), "No");

    // The same boxes the other way round, without selecting again: the first save has to leave row
    // 1 current, or this click would have no category to store into. TemplateField is not emptied
    // here, yet the template must be, because its box is off.
    child<QCheckBox>("LockBox")->setChecked(true);
    child<QCheckBox>("templateBox")->setChecked(false);
    child<QCheckBox>("PassBox")->setChecked(true);
    child<QLineEdit>("PassField")->setText("new");
    click("PushButton1");
    EXPECT_EQ(hats->RollLock, "Yes");
    EXPECT_EQ(hats->RollTemplate, "");
    EXPECT_EQ(hats->RollPassword, "new");
    // The password column shows eight bullets whatever the password is. "new" has three
    // characters, so the list gives away neither the text nor its length.
    EXPECT_EQ(cell(1, merxly::project::CategoryListModel::Password), QString(8, QChar(0x2022)));
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(ProjectWindowTest, ACategoryTheEditorSavesShowsInTheListSelected) {
    auto* list = child<QTableView>("RollBox");
    saveNewCategory("Hats", "Warm hats");
    ASSERT_EQ(shownRows(), 1);
    EXPECT_EQ(shownCell(0, merxly::project::CategoryListModel::Category), "Hats");
    EXPECT_EQ(shownCell(0, merxly::project::CategoryListModel::Description), "Warm hats");
    EXPECT_EQ(shownCell(0, merxly::project::CategoryListModel::Lock), "No");
    // Comparing the whole list of selected rows, not just the current index, proves that the new
    // row is selected and that it is the only one.
    EXPECT_EQ(list->selectionModel()->selectedRows(), QModelIndexList{list->model()->index(0, 0)});
    EXPECT_EQ(child<QLineEdit>("NameField")->text(), "Hats");

    // A second one comes in below the first, which keeps its row.
    saveNewCategory("Shoes", "");
    // ASSERT rather than EXPECT, since the cell checks that follow make no sense when the view has
    // not heard of the second row.
    ASSERT_EQ(shownRows(), 2);
    EXPECT_EQ(shownCell(0, merxly::project::CategoryListModel::Category), "Hats");
    EXPECT_EQ(shownCell(1, merxly::project::CategoryListModel::Category), "Shoes");
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(list->selectionModel()->selectedRows().size(), 1);

    // Saving an existing category again changes its row in place.
    window.project().RollList[0]->RollMainDesc = "Wool hats";
    // The window gets the very object that RollList already holds, so it has to recognise it and
    // refresh row 0 instead of adding a third row. Row 0 also becomes current, although row 1 was.
    window.categorySaved(window.project().RollList[0]);
    EXPECT_EQ(shownRows(), 2);
    EXPECT_EQ(shownCell(0, merxly::project::CategoryListModel::Description), "Wool hats");
    EXPECT_EQ(list->currentIndex().row(), 0);
}

TEST_F(ProjectWindowTest, RenameToAnotherCategorysNameIsRefused) {
    addThree();
    select(2);
    // Names are compared trimmed and without regard to case: "  SHIRTS " becomes "SHIRTS", which
    // collides with Shirts in row 0. The message quotes the trimmed text in the case that was
    // typed.
    child<QLineEdit>("NameField")->setText("  SHIRTS ");
    click("PushButton1");
    EXPECT_EQ(window.project().RollList[2]->RollMainName, "Shoes");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].contains("\"SHIRTS\""));

    // Its own name in another case is fine.
    child<QLineEdit>("NameField")->setText("shoes");
    click("PushButton1");
    EXPECT_EQ(window.project().RollList[2]->RollMainName, "shoes");
}

TEST_F(ProjectWindowTest, RemoveAsksFirstAndClearsTheMarksOfTheCategoriesAfterIt) {
    addThree();
    // Every category starts marked, so an unmarked one after the removal can only have lost its
    // mark there.
    for (const auto& roll : window.project().RollList)
        roll->RollCreatedSinceChanges = true;
    select(0);
    // A cancelled question must leave all three categories; the question itself still counts,
    // which is why the total is 2 after the second round.
    ui.queueAnswer(platform::UserInteraction::Answer::Cancel);
    click("DeleteButton");
    EXPECT_EQ(ui.questions().size(), 1);
    EXPECT_EQ(window.project().RollList.size(), 3);

    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    click("DeleteButton");
    ASSERT_EQ(window.project().RollList.size(), 2);
    EXPECT_EQ(window.categoryModel().rowCount(), 2);
    EXPECT_EQ(cell(0, merxly::project::CategoryListModel::Category), "Hats");
    // Hats moves from row 0's successor to row 0 and Shoes from row 2 to row 1. A marked category
    // is skipped by a publish of changes, so marks that survived would keep the moved ones from
    // being written again.
    EXPECT_FALSE(window.project().RollList[0]->RollCreatedSinceChanges);
    EXPECT_FALSE(window.project().RollList[1]->RollCreatedSinceChanges);
    // The row that slides into the removed place does not become current, so a second press of the
    // button cannot take the next category by accident.
    EXPECT_FALSE(child<QTableView>("RollBox")->currentIndex().isValid());
    EXPECT_EQ(child<QLineEdit>("NameField")->text(), "");

    // Without a current row, neither button changes anything.
    child<QLineEdit>("NameField")->setText("Other");
    click("PushButton1");
    click("DeleteButton");
    EXPECT_EQ(ui.questions().size(), 2);
    EXPECT_EQ(window.project().RollList.size(), 2);
    EXPECT_EQ(window.project().RollList[0]->RollMainName, "Hats");
}

// Publish without an output folder names all that is missing in one
// question, in the window's own words, whose answer opens the folder
// chooser; with a folder chosen and a site name the run goes on.
TEST_F(ProjectWindowTest, PublishWithoutOutputFolderOffersTheFolderChooserAndGoesOn) {
    window.project().RollList = {makeRoll("Shirts", {"s.jpg"})};
    window.project().RollList[0]->Rollpaths = {QString()}; // no picture to miss
    window.reloadCategories();
    window.project().settings.set(keys::prefs::FileIndexName, "index");
    window.project().settings.set(keys::prefs::filesuffix, ".html");
    // The four cases cover each way the offer can end. A folder is queued even for the cancelled
    // question, so the empty list of dialogs there shows that the chooser was never opened.
    const struct {
        const char* name;
        const char* siteName;
        Answer answer;
        std::optional<QString> folder;
        bool published;
    } cases[] = {
        {"chosen, then published", "Shop", Answer::Yes, path("out"), true},
        {"chosen, the site name still missing", "", Answer::Yes, path("out"), false},
        {"chooser cancelled", "Shop", Answer::Yes, std::nullopt, false},
        {"question cancelled", "Shop", Answer::Cancel, path("out"), false},
    };
    // All cases share one window, so each round first resets what the last one left. Were the
    // output folder not removed, the index.html of the first case would make the later ones look
    // published.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings& s = window.project().settings;
        s.set(keys::Main2::outputfolderText, QString());
        s.set(keys::Main2::EventNameField, QString::fromLatin1(c.siteName));
        window.showSettings();
        QDir(path("out")).removeRecursively();
        openedPages.clear();
        ui.clear();
        ui.queueAnswer(c.answer);
        ui.queueChoice(c.folder);
        click("RemakeAllButton");

        ASSERT_EQ(ui.questions().size(), 1);
        const QString question = ui.questions().first();
        EXPECT_TRUE(question.contains("Please select an output folder: press \"Select\" beside "
                                      "\"Output Folder:\""))
            << question.toStdString();
        // The site name is mentioned only when it is missing, here in the second case, whose name
        // is the empty string.
        EXPECT_EQ(question.contains("\"Name For Overall Site\""), *c.siteName == '\0')
            << question.toStdString();
        EXPECT_EQ(ui.choiceCaptions(), QStringList{"Select Output Folder|"});
        EXPECT_EQ(ui.dialogs(), c.answer == Answer::Yes ? QStringList{"Select your output folder"}
                                                        : QStringList{});
        // True for the first two cases. The chosen folder is stored even when the run then stops
        // for want of a site name, so the user need not choose it again.
        const bool chosen = c.answer == Answer::Yes && c.folder.has_value();
        EXPECT_EQ(s.get(keys::Main2::outputfolderText), chosen ? path("out") : QString());
        EXPECT_EQ(QFileInfo::exists(path("out/index.html")), c.published);
        EXPECT_EQ(openedPages.size(), c.published ? 1 : 0);
        // Nothing is asked twice: the site name waits in its field.
        for (const QString& message : ui.messages())
            EXPECT_FALSE(message.contains("Please")) << message.toStdString();
        if (chosen && !c.published) {
            // The window's own focusWidget() names the child that has or would get the focus, so
            // this holds even while the window is not the active one.
            EXPECT_EQ(window.focusWidget(), child<QLineEdit>("EventNameField"));
        }
    }
}

TEST_F(ProjectWindowTest, PublishRunsThroughTheRunnerAndOpensTheIndexPage) {
    Settings& s = window.project().settings;
    s.set(keys::Main2::outputfolderText, path("out"));
    s.set(keys::prefs::FileIndexName, "index");
    s.set(keys::prefs::filesuffix, ".html");
    window.showSettings();
    window.project().RollList = {makeRoll("Shirts", {"s.jpg"})};
    window.project().RollList[0]->Rollpaths = {QString()}; // no picture to miss
    window.reloadCategories();
    int runs = 0;
    int editorClosed = 0;
    // Takes the place of the progress window: it runs the work at once and hands its result back.
    // A hook that did not call work would count a run but publish nothing.
    window.hooks().runPublish = [&](QWidget* owner, const PublishWork& work) {
        EXPECT_EQ(owner, &window);
        ++runs;
        return work(platform::noProgress());
    };
    window.hooks().closeProductEditor = [&] { ++editorClosed; };

    // The site name comes from the window's field.
    child<QLineEdit>("EventNameField")->setFocus();
    QTest::keyClicks(child<QLineEdit>("EventNameField"), "Shop");
    EXPECT_EQ(s.get(keys::Main2::EventNameField), "Shop");
    // Unlike the site name, these two are checked in the settings only after the publish, so the
    // test demands no more than that they are stored by then.
    child<QComboBox>("fTypePop")->setCurrentIndex(1);
    child<QCheckBox>("htmlBox")->setChecked(true);

    click("RemakeAllButton");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(editorClosed, 1);
    EXPECT_EQ(openedPages, QStringList{QDir(path("out")).filePath("index.html")});
    EXPECT_TRUE(window.project().RollList[0]->RollCreatedSinceChanges);
    EXPECT_EQ(s.get(keys::prefs::TypePop), 1);
    EXPECT_TRUE(s.get(keys::Main2::htmlBox));

    // The first publish left the category marked and nothing has changed since, so passing true
    // makes this run report index 0 as skipped.
    const merxly::project::PublishResult again = window.PublishSite(true);
    EXPECT_EQ(again.skippedUnchanged, QList<int>{0});
}

// A project without a key for ad-hoc lines gets one before its first
// publish; the site's price book carries it, and later publishes keep it.
TEST_F(ProjectWindowTest, PublishingGivesTheProjectItsAdHocKeyOnce) {
    Settings& s = window.project().settings;
    s.set(keys::Main2::outputfolderText, path("out"));
    s.set(keys::Main2::EventNameField, QStringLiteral("Shop"));
    window.showSettings();
    ASSERT_TRUE(s.get(keys::shoppingcart::adhocSecret).isEmpty());
    // Reads the file afresh on each call, so the check after the second publish sees what that run
    // left and not the bytes of the first.
    const auto book = [&] { return test::readBytes(QDir(path("out")).filePath("price-book.php")); };

    // No category was added, so the price book, and with it the key, has to be written even for a
    // project without products.
    window.PublishSite(false);
    const QString key = s.get(keys::shoppingcart::adhocSecret);
    ASSERT_EQ(key.size(), 64);
    // Builds the expected line from the key in the settings, which ties the file to the project
    // instead of checking that some key is there.
    const QByteArray line = "'adhocSecret' => '" + key.toLatin1() + "',";
    EXPECT_TRUE(book().contains(line)) << book().constData();

    window.PublishSite(false);
    EXPECT_EQ(s.get(keys::shoppingcart::adhocSecret), key);
    EXPECT_TRUE(book().contains(key.toLatin1()));
}

TEST_F(ProjectWindowTest, IncompleteOrderMailSettingsOpenTheirWindow) {
    Settings& s = window.project().settings;
    s.set(keys::Main2::outputfolderText, path("out"));
    s.set(keys::Main2::EventNameField, "Shop");
    // Order mail is switched on while its fields stay empty, which gives three messages but opens
    // the settings window just once. The publish stops there, so no page is opened.
    s.set(keys::prefs::BevelPHPEmail, true);
    QList<site::pages::OrderMailWindow> opened;
    window.hooks().showOrderMailSettings = [&](auto which) { opened.append(which); };
    click("RemakeNewButton");
    EXPECT_EQ(opened, QList{settings::methods::PHPEmail});
    EXPECT_EQ(ui.messages().size(), 3);
    EXPECT_TRUE(openedPages.isEmpty());
}

TEST_F(ProjectWindowTest, UpdatePromptIsOfferedOnceUnlessSwitchedOff) {
    auto* timer = window.findChild<QTimer*>("Timer1");
    ASSERT_NE(timer, nullptr);
    // The timer is checked by its settings and offerUpdatePrompt is called directly, so the test
    // does not have to wait out the 12 seconds.
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 12000);
    EXPECT_TRUE(timer->isActive());
    int prompts = 0;
    window.hooks().showUpdatePrompt = [&] { ++prompts; };

    // A file holding 0 switches the prompt off, and no file at all means on. The call stops the
    // timer even when it shows nothing, so the prompt cannot come up later in the same session.
    test::writeBytes(platform::AppPaths::configFile("AutoUpdate"), "0\n");
    window.offerUpdatePrompt();
    EXPECT_EQ(prompts, 0);
    EXPECT_FALSE(timer->isActive());

    QFile::remove(platform::AppPaths::configFile("AutoUpdate"));
    window.offerUpdatePrompt();
    EXPECT_EQ(prompts, 1);
}

TEST_F(ProjectWindowTest, HoverHelpFollowsTheMouse) {
    auto* add = child<QPushButton>("AddButton");
    auto* msg = child<QLabel>("MsgText");
    // The events are sent straight to the widgets, so the result does not depend on where the real
    // mouse pointer is.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(add, &enter);
    EXPECT_EQ(msg->text(), "Add and Configure additional categories");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(add, &leave);
    EXPECT_EQ(msg->text(), "");
    QApplication::sendEvent(child<QComboBox>("fTypePop"), &enter);
    EXPECT_TRUE(msg->text().startsWith("Select how to show the dEder."));
}

TEST_F(ProjectWindowTest, TheHelpLineShowsOnlyTheHelpOfTheControlUnderTheMouse) {
    auto* msg = child<QLabel>("MsgText");
    auto* add = child<QPushButton>("AddButton");
    auto* select = child<QPushButton>("SelectFolderButton");
    const auto send = [](QObject* to, QEvent::Type type) {
        QEvent event(type);
        QApplication::sendEvent(to, &event);
    };
    // The mouse moves from one control to the next, and the leave of the
    // first arrives last.
    send(add, QEvent::Enter);
    send(select, QEvent::Enter);
    send(add, QEvent::Leave);
    EXPECT_EQ(msg->text(), "Select Where to save the dEder to");

    // Whatever takes the control from under the mouse ends its help.
    const struct {
        const char* name;
        std::function<void()> end;
    } endings[] = {
        {"leave", [&] { send(select, QEvent::Leave); }},
        {"hidden", [&] { select->hide(); }},
        {"window deactivated",
         [&] {
             // A window can be deactivated only after it was active. The assertion between the two
             // calls makes sure that activating it did not already clear the text.
             QApplication::setActiveWindow(&window);
             ASSERT_FALSE(msg->text().isEmpty());
             QApplication::setActiveWindow(nullptr);
         }},
    };
    for (const auto& ending : endings) {
        // The "hidden" case leaves the button hidden, so it is shown again before the next case
        // enters it.
        select->show();
        send(select, QEvent::Enter);
        ASSERT_FALSE(msg->text().isEmpty()) << ending.name;
        ending.end();
        EXPECT_EQ(msg->text(), "") << ending.name;
    }
}

TEST_F(ProjectWindowTest, TheHelpLineAndTheSiteNameCaptionShowTheirTextsWhole) {
    auto* msg = child<QLabel>("MsgText");
    const QRect line = msg->geometry();
    EXPECT_FALSE(line.intersects(child<QTableView>("RollBox")->geometry()));
    EXPECT_FALSE(line.intersects(child<QGroupBox>("GroupBox1")->geometry()));
    const QFontMetrics lineFont(msg->font());
    EXPECT_GE(msg->contentsRect().height(), lineFont.height());
    for (const char* name :
         {"AddButton", "SelectFolderButton", "EventNameField", "DeleteButton", "EditButton",
          "PropButton", "RemakeNewButton", "RemakeAllButton", "fTypePop", "VersionText"}) {
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(child<QWidget>(name), &enter);
        // An empty text would fit any width, so a control without help has to fail here before its
        // width is measured.
        ASSERT_FALSE(msg->text().isEmpty()) << name;
        EXPECT_LE(lineFont.horizontalAdvance(msg->text()), msg->contentsRect().width()) << name;
    }

    // The caption fits its label and ends a gap before the field it names.
    auto* caption = child<QLabel>("StaticTextx(2)");
    auto* field = child<QLineEdit>("EventNameField");
    const int textWidth = QFontMetrics(caption->font()).horizontalAdvance(caption->text());
    EXPECT_LE(textWidth, caption->contentsRect().width());
    // Where the text ends depends on the alignment: at the label's right edge when aligned right,
    // otherwise its own width after the left edge. Comparing the label's box alone could report an
    // overlap that nobody sees.
    const int textRight = caption->alignment() & Qt::AlignRight
                              ? caption->geometry().right()
                              : caption->geometry().left() + textWidth;
    EXPECT_GE(field->geometry().left() - textRight, 6);
}

TEST_F(ProjectWindowTest, TheChosenOutputFolderIsShownWithItsWholePathAsTip) {
    auto* shown = child<QLabel>("OutputFolderPath");
    // A folder name of 120 characters makes the path too long for the label, while the last
    // folder, "shop", stays short enough to be shown whole.
    const QString longName = QString(120, u'x');
    for (const QString& folder : {path("out"), path(longName + "/shop")}) {
        QDir().mkpath(folder);
        ui.queueChoice(folder);
        click("SelectFolderButton");
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->toolTip(), folder);
        const QString text = shown->text();
        // A path that is too long is cut in the middle: its first two characters and the name of
        // the last folder stay, and the whole path remains in the tooltip.
        EXPECT_TRUE(text.endsWith(QFileInfo(folder).fileName())) << text.toStdString();
        EXPECT_TRUE(text.startsWith(folder.left(2))) << text.toStdString();
        EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(text),
                  shown->contentsRect().width())
            << text.toStdString();
    }
    EXPECT_TRUE(shown->text().contains(QChar(0x2026))); // the long one, elided

    // A loaded project's folder shows the same way.
    window.project().settings.set(keys::Main2::outputfolderText, path("out"));
    window.showSettings();
    EXPECT_EQ(shown->toolTip(), path("out"));
}

// The chooser opens at the folder the site is written to, once there is
// one; the tick beside it shows only while there is a folder.
TEST_F(ProjectWindowTest, TheOutputFolderChooserStartsAtTheFolderAndTheTickNeedsOne) {
    auto* tick = child<QLabel>("Canvas1");
    const QString first = path("shop one");
    QDir().mkpath(first);
    ui.queueChoice(first);
    click("SelectFolderButton");
    EXPECT_TRUE(tick->isVisible());
    // The second chooser is cancelled, as just the folder it starts in matters; the folder chosen
    // before stays in place.
    ui.queueChoice(std::nullopt);
    click("SelectFolderButton");
    EXPECT_EQ(ui.lastStartFolder(), first);

    // A project loaded without a folder (added to this one, say) keeps the
    // tick only while a folder is there.
    window.project().settings.set(keys::Main2::outputfolderText, QString());
    window.showSettings();
    EXPECT_FALSE(tick->isVisible());
    window.project().settings.set(keys::Main2::outputfolderText, first);
    window.showSettings();
    EXPECT_TRUE(tick->isVisible());
}

TEST_F(ProjectWindowTest, TabReachesEveryControlInReadingOrderAndBack) {
    addThree();
    // A button whose hook is not set is disabled, and Tab passes over disabled controls. These
    // empty hooks bring the three buttons into the order, once enableHookedButtons has looked at
    // them.
    window.hooks().openCategoryEditor = [](const auto&) {};
    window.hooks().showCategoryProperties = [](const auto&) {};
    window.hooks().showAdHocWindow = [] {};
    window.enableHookedButtons();
    select(1); // has a password, so its field is enabled
    // Enables TemplateField, which would otherwise be left out of the round just as PassField
    // would be without a password.
    child<QCheckBox>("templateBox")->setChecked(true);
    QApplication::setActiveWindow(&window);
    // QApplication::focusWidget() is null while no window of the application is active, and the
    // loop below dereferences it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const QStringList order{
        "SelectFolderButton", "AddButton",   "htmlBox",         "EventNameField", "RollBox",
        "NameField",          "DescField",   "LockBox",         "templateBox",    "TemplateField",
        "templateButton2",    "PassBox",     "PassField",       "DeleteButton",   "PropButton",
        "EditButton",         "PushButton1", "RemakeNewButton", "fTypePop",       "ADHOCBUTTON",
        "RemakeAllButton"};
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        QStringList expected;
    } directions[] = {
        {"Tab", Qt::NoModifier, order},
        {"Shift+Tab", Qt::ShiftModifier, QStringList(order.rbegin(), order.rend())},
    };
    for (const auto& direction : directions) {
        child<QWidget>(direction.expected.front().toLatin1().constData())->setFocus();
        QStringList reached{QApplication::focusWidget()->objectName()};
        // With 21 controls, 21 presses lead back to the start, so reached holds 22 names with the
        // first one at both ends. Each press goes to whichever control has the focus at that
        // moment.
        for (int step = 1; step <= direction.expected.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, direction.modifiers);
            reached.append(QApplication::focusWidget()->objectName());
        }
        // Round the window and back to the first control.
        EXPECT_EQ(reached, direction.expected + QStringList{direction.expected.front()})
            << direction.name;
    }
    // Nothing was typed on the way.
    EXPECT_EQ(child<QPlainTextEdit>("DescField")->toPlainText(), "");
    EXPECT_EQ(child<QTableView>("RollBox")->currentIndex().row(), 1);
}

TEST_F(ProjectWindowTest, TemplateChooserFillsTheFieldWithAnExistingFile) {
    addThree();
    select(0);
    test::writeBytes(path("mine.html"), "<html>");
    ui.queueChoice(std::nullopt);
    click("templateButton2");
    EXPECT_EQ(child<QLineEdit>("TemplateField")->text(), "");
    ui.queueChoice(path("mine.html"));
    click("templateButton2");
    EXPECT_EQ(child<QLineEdit>("TemplateField")->text(), path("mine.html"));
    // Not stored while the box is unticked.
    click("PushButton1");
    EXPECT_EQ(window.project().RollList[0]->RollTemplate, "");
}

TEST_F(ProjectWindowTest, EditAndPropertiesHandTheSelectedCategoryOn) {
    addThree();
    std::shared_ptr<Roll> edited;
    std::shared_ptr<Roll> shown;
    // Until their windows exist, the buttons that open them are disabled.
    for (const char* name : {"EditButton", "PropButton", "ADHOCBUTTON"})
        EXPECT_FALSE(window.findChild<QWidget*>(name)->isEnabled()) << name;
    window.hooks().openCategoryEditor = [&](const auto& roll) { edited = roll; };
    window.hooks().showCategoryProperties = [&](const auto& roll) { shown = roll; };
    window.enableHookedButtons();
    EXPECT_TRUE(window.findChild<QWidget*>("EditButton")->isEnabled());
    EXPECT_TRUE(window.findChild<QWidget*>("PropButton")->isEnabled());
    // The button is enabled now, but no row is current, so the hook must not be called with a null
    // category or a default one.
    click("EditButton");
    EXPECT_EQ(edited, nullptr);
    select(2);
    click("EditButton");
    click("PropButton");
    // Compares the pointers: the hooks get the object in RollList itself, so changes made through
    // them reach the project.
    EXPECT_EQ(edited, window.project().RollList[2]);
    EXPECT_EQ(shown, window.project().RollList[2]);
}

} // namespace
} // namespace merxly::ui::project
