/*
 * Drives the category properties window and the pre-scaling window through their own widgets and
 * checks what they leave in the project, in the category table, on disk and in the dialog behind
 * them. The first fixture works through a ProjectWindow, so an edit travels from a button into a
 * modal window and back to the Roll and its row. The second builds WinAdd2 directly on a
 * WinAddConfig and watches that target's folder path and Configure button. Folder choices and
 * answers are queued on ui before the action that asks for them, and messages are read back from
 * it afterwards.
 */
#include "ui/project/category_dialogs.h"
#include "ui/project/new_category_dialog.h"
#include "ui/project/project_window.h"

#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "support/test_pictures.h"
#include "ui/widgets/edit_fields.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace merxly::ui::project {
namespace {

class CategoryWinTest : public test::TempHomeTest {
protected:
    CategoryWinTest() {
        window.project().RollList = {test::makeRoll("Shirts", {"s.jpg"}, "Cotton\rshirts"),
                                     test::makeRoll("Hats", {"h.jpg"}, "Warm")};
        // RollList was assigned directly, so the table has to be rebuilt from it before a test can
        // select row 0 or 1.
        window.reloadCategories();
        attachCategoryDialogs(window, true);
        window.show();
    }
    void select(int row) {
        auto* list = window.findChild<QTableView*>("RollBox");
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    // Reads what the table's model reports rather than the Roll itself, so a saved value with a
    // stale row still fails.
    QString cell(int row, int column) {
        const auto& model = window.categoryModel();
        return model.data(model.index(row, column)).toString();
    }
    // Presses "Properties"; while the window is open, `edit` runs on it.
    void properties(const std::function<void(CategoryWin&)>& edit) {
        // click() runs the modal window to its end, so the work must be queued beforehand; the
        // zero timer then fires inside that window's event loop. `edit` has to close the window,
        // or click() would not come back. A failing ASSERT_NE leaves only the lambda, which is why
        // `seen` tells the outer function whether `edit` was reached.
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<CategoryWin*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            edit(*dialog);
        });
        window.findChild<QPushButton*>("PropButton")->click();
        EXPECT_TRUE(seen);
    }

    ProjectWindow window;
};

TEST_F(CategoryWinTest, OpensWithTheSelectedCategoryAndSavesIntoItAndItsRow) {
    // The button is already enabled after the reload, before the test selects a row itself.
    EXPECT_TRUE(window.findChild<QPushButton*>("PropButton")->isEnabled());
    select(0);
    properties([](CategoryWin& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Set Category Properties");
        EXPECT_EQ(dialog.size(), QSize(356, 243));
        auto* name = dialog.findChild<QLineEdit*>("EditField1");
        auto* desc = dialog.findChild<QPlainTextEdit*>("EditField2");
        EXPECT_EQ(name->text(), "Shirts");
        // The Roll keeps its line breaks as \r while the text field works with \n. Loading turns
        // "Cotton\rshirts" into "Cotton\nshirts", and saving turns "Short\nsleeves" back into
        // "Short\rsleeves".
        EXPECT_EQ(desc->toPlainText(), "Cotton\nshirts");
        EXPECT_TRUE(dialog.findChild<QPushButton*>("PushButton2")->isDefault());
        name->setText("Tees");
        desc->setPlainText("Short\nsleeves");
        dialog.findChild<QPushButton*>("PushButton2")->click();
    });
    const auto& roll = window.project().RollList.at(0);
    EXPECT_EQ(roll->RollMainName, "Tees");
    EXPECT_EQ(roll->RollMainDesc, "Short\rsleeves");
    EXPECT_EQ(cell(0, 0), "Tees");
    // The neighbour keeps its name, so the save went to the selected row alone.
    EXPECT_EQ(window.project().RollList.at(1)->RollMainName, "Hats");
}

TEST_F(CategoryWinTest, TheNewCategoryDialogOffersPrescaling) {
    window.findChild<QPushButton*>("AddButton")->click();
    QPointer<WinAddConfig> added = window.newCategoryDialog();
    ASSERT_NE(added, nullptr);
    // This choice is disabled when the dialog has no pre-scaling hook, so finding it enabled means
    // a hook was in place.
    EXPECT_TRUE(added->findChild<QWidget*>("RadioButton1(0)")->isEnabled());
    bool seen = false;
    // The pre-scaling window is modal as well, so its closing click is queued before
    // prescaleImages() opens it.
    QTimer::singleShot(0, [&] {
        auto* prescale = qobject_cast<WinAdd2*>(QApplication::activeModalWidget());
        ASSERT_NE(prescale, nullptr);
        seen = true;
        prescale->findChild<QPushButton*>("CancelButton1")->click();
    });
    added->prescaleImages();
    EXPECT_TRUE(seen);
    delete added.data();
}

TEST_F(CategoryWinTest, CancelAndCtrlWLeaveTheCategoryAsItWas) {
    // Both ways run against the same row; the second pass relies on the first having left "Hats"
    // in place.
    const std::function<void(CategoryWin&)> ways[] = {
        [](CategoryWin& dialog) { dialog.findChild<QPushButton*>("PushButton1")->click(); },
        [](CategoryWin& dialog) { QTest::keyClick(&dialog, Qt::Key_W, Qt::ControlModifier); },
    };
    select(1);
    for (const auto& leave : ways) {
        properties([&](CategoryWin& dialog) {
            dialog.findChild<QLineEdit*>("EditField1")->setText("Caps");
            // Queued before leaving, so that a question about the changed name finds its answer
            // during the call.
            ui.queueAnswer(platform::UserInteraction::Answer::Yes);
            leave(dialog);
        });
        EXPECT_EQ(window.project().RollList.at(1)->RollMainName, "Hats");
        EXPECT_EQ(cell(1, 0), "Hats");
    }
}

// The new category dialog refuses an empty name, but this window stores it as it is.
TEST_F(CategoryWinTest, AnEmptyNameIsAccepted) {
    select(1);
    properties([](CategoryWin& dialog) {
        dialog.findChild<QLineEdit*>("EditField1")->clear();
        dialog.save();
    });
    EXPECT_EQ(window.project().RollList.at(1)->RollMainName, "");
}

class WinAdd2Test : public test::TempHomeTest {
protected:
    WinAdd2Test() {
        QDir().mkpath(path("pictures"));
        QDir().mkpath(path("scaled"));
        target = new WinAddConfig(project);
        dialog = new WinAdd2(*target, true, target);
    }
    // The QPointer turns null if a test has already destroyed the target, and deleting null does
    // nothing.
    ~WinAdd2Test() override { delete target.data(); }
    // The file is closed when this returns, so the whole picture is on disk before a dialog reads
    // it. A failed ASSERT_TRUE ends only this helper, not the test that called it.
    void putPicture(const QString& name, const QSize& size) {
        QFile file(QDir(path("pictures")).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(test::encoded(test::detailedPicture(size), "jpeg"));
    }
    // A missing or unreadable file gives a null image of size 0 x 0, so the size comparison fails
    // without a separate check that the file exists.
    QSize writtenSize(const QString& name) {
        QImageReader reader(QDir(path("scaled")).filePath(name));
        return reader.read().size();
    }
    // Enabled and default together mean that Enter would configure the category; the tests take
    // this as the sign that WinAdd2 has finished its hand-over.
    bool armed() const {
        return target->findChild<QPushButton*>("ConfigRollButton")->isEnabled() &&
               target->findChild<QPushButton*>("ConfigRollButton")->isDefault();
    }

    model::Project project;
    QPointer<WinAddConfig> target;
    QPointer<WinAdd2> dialog;
};

TEST_F(WinAdd2Test, ScalesThePicturesIntoTheOutputFolderWhichBecomesTheCategoryFolder) {
    EXPECT_EQ(dialog->windowTitle(), "Select Folder of Images");
    EXPECT_EQ(dialog->size(), QSize(458, 301));
    EXPECT_TRUE(dialog->findChild<QProgressBar*>("ProgressBar1")->isHidden());
    putPicture("wide.jpg", {3000, 2000});
    putPicture("tall.jpg", {2000, 3000});
    putPicture("small.jpg", {500, 500});
    // Choices are used up in the order queued: the first goes to SelButton as the source, the
    // second to SelScaledButton as the output.
    ui.queueChoice(path("pictures"));
    ui.queueChoice(path("scaled"));
    dialog->findChild<QPushButton*>("SelButton")->click();
    dialog->findChild<QPushButton*>("SelScaledButton")->click();
    // The target takes the output folder as soon as it is chosen, before Add scales anything.
    EXPECT_EQ(target->folderPath(), path("scaled"));
    // The chosen folders show before Add, each beside its caption.
    for (const auto& [label, folder] :
         {std::pair{"StaticTextx(1)", "pictures"}, std::pair{"StaticTextx(2)", "scaled"}}) {
        auto* caption = dialog->findChild<QLabel*>(label);
        ASSERT_NE(caption, nullptr) << label;
        // The caption may be shortened to fit the label, so the tip must carry the full path,
        // while the visible text keeps the folder's own name at its end.
        EXPECT_EQ(caption->toolTip(), path(folder));
        EXPECT_TRUE(caption->text().endsWith(folder)) << qPrintable(caption->text());
        EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()), caption->width());
    }
    // The fraction is dropped, not rounded: 800.9 scales to 800.
    dialog->findChild<QLineEdit*>("EditField1")->setText("800.9");
    dialog->findChild<QPushButton*>("AddButton")->click();

    EXPECT_EQ(ui.messages(), QStringList{});
    // The longer side becomes 800 and the other follows in proportion: 2000 * 800 / 3000 = 533.3,
    // written as 533. Smaller pictures are enlarged too, so 500 x 500 becomes 800 x 800.
    EXPECT_EQ(writtenSize("wide.jpg"), QSize(800, 533));
    EXPECT_EQ(writtenSize("tall.jpg"), QSize(533, 800));
    EXPECT_EQ(writtenSize("small.jpg"), QSize(800, 800));
    EXPECT_TRUE(armed());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(dialog->findChild<QLabel*>("MsgText")->text().isEmpty());
    EXPECT_TRUE(dialog->findChild<QProgressBar*>("ProgressBar1")->isHidden());
}

// Each case leaves one condition unmet, and add() must answer with exactly one message, no
// acceptance and no armed button. An empty source or output means that folder is not chosen at
// all.
TEST_F(WinAdd2Test, AddChecksTheFoldersBeforeScalingAndStaysOpen) {
    struct Case {
        const char* what;
        QString source;
        QString output;
        QString message;
    };
    const Case cases[] = {
        {"no output folder", path("pictures"), {}, "Please select a folder for the scaled images"},
        {"no source folder", {}, path("scaled"), "Please select the folder of images"},
        {"the source folder as output folder", path("pictures"), path("pictures"),
         "The scaled images cannot be saved in the folder of images. Please select another "
         "folder for the scaled images"},
    };
    putPicture("wide.jpg", {300, 200});
    // Scaling into the source folder would overwrite this picture, so its bytes are kept to
    // compare after all the cases.
    QFile original(QDir(path("pictures")).filePath("wide.jpg"));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray bytes = original.readAll();
    for (const Case& c : cases) {
        // A new dialog for each case keeps the folders chosen in one from satisfying the checks of
        // the next.
        auto* fresh = new WinAdd2(*target, true, target);
        if (!c.source.isEmpty()) {
            ui.queueChoice(c.source);
            fresh->selectSource();
        }
        if (!c.output.isEmpty()) {
            ui.queueChoice(c.output);
            fresh->selectOutput();
        }
        fresh->findChild<QLineEdit*>("EditField1")->setText("100");
        // Messages pile up across the cases, so only the increase counts.
        const qsizetype before = ui.messages().size();
        fresh->add();
        ASSERT_EQ(ui.messages().size(), before + 1) << c.what;
        EXPECT_EQ(ui.messages().last(), c.message) << c.what;
        EXPECT_EQ(fresh->result(), 0) << c.what; // still open, not accepted
        // Choosing an output folder does not arm the button by itself; that waits until add() gets
        // past its checks.
        EXPECT_FALSE(armed()) << c.what;
        delete fresh;
    }
    QFile after(QDir(path("pictures")).filePath("wide.jpg"));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), bytes);
}

TEST_F(WinAdd2Test, UnscaledSelectHandsTheFolderOverAndAddsEvenWhenCancelled) {
    ui.queueChoice(path("pictures"));
    dialog->findChild<QPushButton*>("UnSelButton")->click();
    EXPECT_EQ(target->folderPath(), path("pictures"));
    EXPECT_FALSE(dialog->scaled());
    EXPECT_TRUE(armed());

    auto* again = new WinAdd2(*target, true, target);
    // A nullopt choice is a cancelled chooser. The target keeps the earlier folder, yet the dialog
    // is accepted without a message.
    ui.queueChoice(std::nullopt);
    again->findChild<QPushButton*>("UnSelButton")->click();
    EXPECT_EQ(target->folderPath(), path("pictures"));
    EXPECT_EQ(again->result(), QDialog::Accepted);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// The source folder exists but holds no files. Unlike a missing folder choice, this is found after
// the checks, so the message appears and the dialog is still accepted with the button armed.
TEST_F(WinAdd2Test, AFolderWithoutPicturesIsReportedAndTheDialogStillCloses) {
    ui.queueChoice(path("pictures"));
    ui.queueChoice(path("scaled"));
    dialog->selectSource();
    dialog->selectOutput();
    dialog->findChild<QLineEdit*>("EditField1")->setText("800");
    dialog->add();
    EXPECT_EQ(ui.messages(),
              QStringList{"No images were found in this folder.\rPlease make sure the images have "
                          "extensions and Choose Again"});
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(armed());
}

// Saves pictures of the two windows into the folder named by
// MERXLY_SCREENSHOT_DIR; run under xvfb-run with QT_QPA_PLATFORM=xcb.
TEST_F(WinAdd2Test, Screenshots) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    // Ordinary runs stop here, before any picture is written.
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    auto roll = test::makeRoll("Shirts", {"s.jpg"}, "Cotton shirts\rin six colours");
    CategoryWin properties(*roll);
    QWidget* windows[] = {dialog, &properties};
    const char* names[] = {"prescale_dialog.png", "category_properties.png"};
    for (int i = 0; i < 2; ++i) {
        QWidget* win = windows[i];
        win->move(0, 0);
        win->show();
        // grabWindow() copies what is on the screen, so the window must be exposed, and the pause
        // gives it time to paint. Hiding it afterwards keeps it from covering the next one at the
        // same position.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win));
        QTest::qWait(200);
        const QPixmap shot = win->screen()->grabWindow(win->winId());
        EXPECT_TRUE(shot.save(QDir(folder).filePath(names[i])));
        win->hide();
    }
}

} // namespace
} // namespace merxly::ui::project
