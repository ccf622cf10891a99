/*
 * Tests the new category dialog as the project window opens it, from choosing an image source to
 * handing the category over or leaving. The fixture replaces two window hooks with recorders,
 * clicks Add and keeps the dialog that appears. Tests then work its widgets and read the outcome
 * from the recorded requests, the project's settings and the messages on ui. Configuring only
 * hands over a request; the category joins the project when categorySaved() is called, which a
 * test does in place of the editor.
 */
#include "ui/project/new_category_dialog.h"
#include "ui/project/project_window.h"

#include "settings/keys/application/desktop.h"
#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "ui/widgets/edit_fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::ui::project {
namespace {

class NewCategoryDialogTest : public test::TempHomeTest {
protected:
    NewCategoryDialogTest() {
        window.project().RollList = {test::makeRoll("Shirts", {"s.jpg"})};
        window.reloadCategories();
        window.hooks().openNewCategoryEditor = [this](const NewCategoryRequest& request) {
            requests.append(request);
        };
        window.hooks().showPrescaleDialog = [this](WinAddConfig&) { ++prescaleShown; };
        window.show();
        window.findChild<QPushButton*>("AddButton")->click();
        dialog = window.newCategoryDialog();
    }

    // ASSERT_NE cannot be used in a function that returns a value, so a missing widget is reported
    // by name and the null pointer still goes back to the caller.
    template <typename T> T* child(const char* name) {
        T* found = dialog->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // 0 is pre-scaling, 1 a folder of images and 2 a category without images. Choice 1 asks for a
    // folder at once, so its answer must be queued before the call.
    void chooseSource(int index) {
        child<QRadioButton>(index == 0   ? "RadioButton1(0)"
                            : index == 1 ? "RadioButton1(1)"
                                         : "RadioButton1(2)")
            ->click();
    }
    // The closed dialog is destroyed through a deferred delete, which waits for an event loop.
    // Sending those events here makes the result immediate; without it a closed dialog could still
    // be found.
    bool closed() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.newCategoryDialog() == nullptr;
    }

    ProjectWindow window;
    // Turns null once the dialog is destroyed, so a test that opens another must fetch it again
    // from the window.
    QPointer<WinAddConfig> dialog;
    QList<NewCategoryRequest> requests;
    int prescaleShown = 0;
};

TEST_F(NewCategoryDialogTest, OpensEmptyWithConfigureDisabled) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Add / Configure New Category");
    EXPECT_EQ(dialog->size(), QSize(542, 304));
    EXPECT_FALSE(child<QPushButton>("ConfigRollButton")->isEnabled());
    EXPECT_FALSE(child<QLabel>("Canvas1")->isVisible());
    EXPECT_FALSE(child<QPushButton>("SelectRollButton")->isVisible());
    // The default button is a hidden one as long as there is no source; choosing a source moves
    // the default to ConfigRollButton.
    EXPECT_TRUE(child<QPushButton>("SelectRollButton")->isDefault());
    EXPECT_EQ(dialog->folderPath(), "");
    // Both fields answer the Edit menu's Select All.
    EXPECT_NE(dialog->findChild<ui::widgets::EditSelectAllField*>("RollNameField"), nullptr);
    EXPECT_NE(dialog->findChild<ui::widgets::EditSelectAllArea*>("RollDescField"), nullptr);
    // A second click brings the open dialog forward.
    window.findChild<QPushButton*>("AddButton")->click();
    EXPECT_EQ(window.newCategoryDialog(), dialog);
}

// Taking the hook away disables the pre-scaling choice alone; choosing a folder stays possible.
TEST_F(NewCategoryDialogTest, PrescalingIsOfferedOnlyWhenItsDialogExists) {
    EXPECT_TRUE(child<QRadioButton>("RadioButton1(0)")->isEnabled());
    dialog->setPrescaleHook({});
    EXPECT_FALSE(child<QRadioButton>("RadioButton1(0)")->isEnabled());
    EXPECT_TRUE(child<QRadioButton>("RadioButton1(1)")->isEnabled());
}

// The checks run in order: first the source, then an empty name, then a name already taken. The
// first is reached by calling confirmCategory() directly, because the button is still disabled
// without a source.
TEST_F(NewCategoryDialogTest, ChecksBeforeTheHandOver) {
    // No source: the message, then the pre-scaling dialog.
    dialog->confirmCategory();
    EXPECT_EQ(ui.messages(), QStringList{"Please select a folder with images"});
    EXPECT_EQ(prescaleShown, 1);

    chooseSource(2);
    // " - " is the stored source of a category without images. It counts as a source, so Configure
    // becomes available although no folder was chosen.
    EXPECT_EQ(dialog->folderPath(), " - ");
    EXPECT_TRUE(child<QLabel>("Canvas1")->isVisible());
    EXPECT_TRUE(child<QPushButton>("ConfigRollButton")->isEnabled());
    EXPECT_TRUE(child<QPushButton>("ConfigRollButton")->isDefault());

    ui.clear();
    child<QPushButton>("ConfigRollButton")->click();
    EXPECT_EQ(ui.messages(), QStringList{"Please enter a name for the roll"});

    // A name another category has, trimmed and in any case, is refused.
    ui.clear();
    child<QLineEdit>("RollNameField")->setText(" shirts ");
    child<QPushButton>("ConfigRollButton")->click();
    ASSERT_EQ(ui.messages().size(), 1);
    // The message quotes the name as typed but trimmed, "shirts", not the existing "Shirts".
    EXPECT_TRUE(ui.messages()[0].contains("\"shirts\""));
    EXPECT_TRUE(requests.isEmpty());
    // The dialog stays open after a refusal, so the name can be corrected.
    EXPECT_FALSE(closed());
}

TEST_F(NewCategoryDialogTest, ConfigureHandsTheCategoryToTheEditorAndCloses) {
    chooseSource(2);
    child<QLineEdit>("RollNameField")->setText("Hats");
    child<QPlainTextEdit>("RollDescField")->setPlainText("Warm\nhats");
    child<QCheckBox>("CheckBox2")->setChecked(true);
    child<QPushButton>("ConfigRollButton")->click();

    ASSERT_EQ(requests.size(), 1);
    EXPECT_EQ(requests[0].name, "Hats");
    EXPECT_EQ(requests[0].source, " - ");
    // The description leaves the field with \n and is handed over with \r, the line break used in
    // the project.
    EXPECT_EQ(requests[0].description, "Warm\rhats");
    // Only CheckBox2 was ticked, so the two flags differ and a mix-up between them would show here
    // and in the settings below.
    EXPECT_FALSE(requests[0].fileNameAsShortDescription);
    EXPECT_TRUE(requests[0].fileNameAsLongDescription);
    // The same values are also kept in the project's settings, with the description again in its
    // \r form.
    const Settings& s = window.project().settings;
    EXPECT_EQ(s.get(keys::prefs::NewRollName), "Hats");
    EXPECT_EQ(s.get(keys::prefs::NewRollPath), " - ");
    EXPECT_EQ(s.get(keys::prefs::NewRollDesc), "Warm\rhats");
    EXPECT_FALSE(s.get(keys::prefs::fileBox));
    EXPECT_TRUE(s.get(keys::prefs::filebox1));
    EXPECT_TRUE(closed());
    // Nothing enters the project until the editor saves.
    EXPECT_EQ(window.project().RollList.size(), 1);

    // The editor's "Save Category" brings the new category in and selects it.
    auto saved = test::makeRoll("Hats", {});
    // Stands in for the editor's save. The list grows from one to two, so the new category sits at
    // row 1 and becomes the current one.
    window.categorySaved(saved);
    ASSERT_EQ(window.project().RollList.size(), 2);
    EXPECT_EQ(window.project().RollList[1], saved);
    EXPECT_EQ(window.findChild<QTableView*>("RollBox")->currentIndex().row(), 1);
    EXPECT_EQ(window.findChild<QLineEdit*>("NameField")->text(), "Hats");
}

TEST_F(NewCategoryDialogTest, FolderOfImagesTakesAnExistingFolderAndCancelKeepsTheSource) {
    chooseSource(2);
    // The chooser is cancelled, so the earlier " - " has to survive the click.
    ui.queueChoice(std::nullopt);
    chooseSource(1);
    EXPECT_EQ(dialog->folderPath(), " - ");

    QDir().mkpath(path("pictures/hats"));
    ui.queueChoice(path("pictures/hats"));
    // Clicked, the button has the keyboard.
    child<QRadioButton>("RadioButton1(1)")->setFocus();
    chooseSource(1);
    EXPECT_EQ(dialog->folderPath(), path("pictures/hats"));
    // The name is what the merchant types next, not Configure Category.
    QApplication::setActiveWindow(dialog);
    // focusWidget() reports only the focus of the active window, hence the activation just before.
    // The focus has moved off the radio button that was given it above.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>("RollNameField"));

    // A path that does not exist is treated like a cancelled choice: the previous folder stays.
    ui.queueChoice(path("no/such/folder"));
    chooseSource(1);
    EXPECT_EQ(dialog->folderPath(), path("pictures/hats"));

    chooseSource(0);
    // One call in the whole test: neither the folder choices nor the refused path opened
    // pre-scaling.
    EXPECT_EQ(prescaleShown, 1);
}

TEST_F(NewCategoryDialogTest, TheChosenFolderIsShownWithItsWholePathAsTip) {
    auto* shown = child<QLabel>("FolderPath");
    EXPECT_EQ(shown->text(), "");
    // A hundred letters make the path too wide for the label and force it to be shortened.
    const QString folder = path(QString(100, u'p') + "/hats");
    QDir().mkpath(folder);
    ui.queueChoice(folder);
    chooseSource(1);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->toolTip(), folder);
    // The cut leaves the end of the path readable: the text holds an ellipsis (U+2026), still ends
    // in "/hats" and fits the label's inner width.
    EXPECT_TRUE(shown->text().endsWith("/hats")) << shown->text().toStdString();
    EXPECT_TRUE(shown->text().contains(QChar(0x2026))) << shown->text().toStdString();
    EXPECT_LE(QFontMetrics(shown->font()).horizontalAdvance(shown->text()),
              shown->contentsRect().width());
    // A category without images has no folder to show.
    chooseSource(2);
    EXPECT_EQ(shown->text(), "");
    EXPECT_EQ(shown->toolTip(), "");
}

// A plain text field normally takes Tab as a character, so the walk must pass through
// RollDescField and leave it empty. Configure has to be enabled first, because Tab skips disabled
// widgets.
TEST_F(NewCategoryDialogTest, TabWalksTheDialogWithoutTypingIntoTheDescription) {
    chooseSource(2); // enables "Configure Category"
    QApplication::setActiveWindow(dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    child<QLineEdit>("RollNameField")->setFocus();
    QStringList reached;
    for (int step = 0; step < 5; ++step) {
        // The key goes to whichever widget has the focus at that step, so each press continues
        // from where the last one landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached.append(QApplication::focusWidget()->objectName());
    }
    EXPECT_EQ(reached, (QStringList{"CheckBox1", "CheckBox2", "RollDescField", "CancelButton1",
                                    "ConfigRollButton"}));
    EXPECT_EQ(child<QPlainTextEdit>("RollDescField")->toPlainText(), "");
}

TEST_F(NewCategoryDialogTest, CancelAndControlWCloseWithoutHandingOver) {
    chooseSource(2);
    child<QLineEdit>("RollNameField")->setText("Hats");
    // The folder settled and the name typed go only when the question says
    // so.
    ui.queueAnswer(platform::UserInteraction::Answer::Cancel);
    QTest::keyClick(dialog, Qt::Key_W, Qt::ControlModifier);
    // Answering Cancel keeps the dialog and what was typed; the same key with Yes then closes it.
    ASSERT_FALSE(closed());
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    QTest::keyClick(dialog, Qt::Key_W, Qt::ControlModifier);
    EXPECT_TRUE(closed());
    EXPECT_EQ(ui.questions(), (QStringList{"Discard your changes?", "Discard your changes?"}));
    EXPECT_TRUE(requests.isEmpty());
    // The typed name reaches the settings only through Configure, so discarding leaves them empty.
    EXPECT_EQ(window.project().settings.get(keys::prefs::NewRollName), "");

    window.findChild<QPushButton*>("AddButton")->click();
    // The first dialog is gone, so the pointer is fetched again; the new one starts empty.
    dialog = window.newCategoryDialog();
    EXPECT_EQ(child<QLineEdit>("RollNameField")->text(), "");
    EXPECT_EQ(dialog->folderPath(), "");
    // Nothing was entered this time, and Cancel closes without an answer having been queued.
    child<QPushButton>("CancelButton1")->click();
    EXPECT_TRUE(closed());
}

} // namespace
} // namespace merxly::ui::project
