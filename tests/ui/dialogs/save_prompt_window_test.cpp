/*
 * Checks the modal question asked before New goes on: its texts, its default button and the answer
 * that confirm() returns. Each way of ending the prompt is one parameter set, holding the act to
 * perform and the expected answer. The act is registered with whenModalShown first and runs on the
 * prompt while confirm() is waiting for its answer.
 */
#include "ui/dialogs/save_prompt_window.h"

#include "support/popup_test_helper.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace merxly::ui::dialogs {
namespace {

TEST(SavePromptWinTest, AsksWithItsTextsAndButtons) {
    SavePromptWin prompt;
    EXPECT_EQ(prompt.windowTitle(), "Make New dEder");
    EXPECT_EQ(prompt.size(), QSize(339, 85));
    EXPECT_TRUE(prompt.isModal());

    const struct {
        const char* name;
        QRect geometry;
        QString text;
    } texts[] = {
        {"StaticTextx(0)", {20, 12, 305, 21}, "Are You Sure That You Want To Make a New dEder?"},
        {"StaticTextx(1)", {20, 31, 285, 20}, "Hit cancel if you need to save"},
    };
    for (const auto& t : texts) {
        auto* label = prompt.findChild<QLabel*>(t.name);
        ASSERT_NE(label, nullptr) << t.name;
        EXPECT_EQ(label->geometry(), t.geometry) << t.name;
        EXPECT_EQ(label->text(), t.text);
    }

    auto* cancel = prompt.findChild<QPushButton*>("CancelButton1");
    auto* yes = prompt.findChild<QPushButton*>("SaveButton");
    ASSERT_NE(cancel, nullptr);
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(cancel->text(), "Cancel");
    EXPECT_EQ(cancel->geometry(), QRect(14, 55, 69, 20));
    EXPECT_FALSE(cancel->isDefault());
    EXPECT_EQ(yes->text(), "Yes");
    EXPECT_EQ(yes->geometry(), QRect(251, 55, 69, 20));
    EXPECT_TRUE(yes->isDefault());
}

// Every way of ending the prompt, and whether it lets New go on.
struct Ending {
    const char* name;
    std::function<void(QWidget&)> act;
    bool goesOn;
};

// GoogleTest finds this by its name and prints the case name with it; otherwise a failure would
// show the raw bytes of the struct.
void PrintTo(const Ending& ending, std::ostream* out) {
    *out << ending.name;
}

class SavePromptEndingTest : public ::testing::TestWithParam<Ending> {};

TEST_P(SavePromptEndingTest, OnlyYesLetsNewGoOn) {
    // Has to come before confirm(), which returns only when the prompt has ended, so nothing after
    // it could press a button.
    test::whenModalShown(GetParam().act);
    EXPECT_EQ(SavePromptWin::confirm(nullptr), GetParam().goesOn);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

void click(QWidget& prompt, const char* button) {
    QTest::mouseClick(prompt.findChild<QPushButton*>(button), Qt::LeftButton);
}

// The last argument turns the case name into the test name suffix, so the names must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Endings, SavePromptEndingTest,
    ::testing::Values(
        Ending{"Yes", [](QWidget& w) { click(w, "SaveButton"); }, true},
        Ending{"Return", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Return); }, true},
        Ending{"Cancel", [](QWidget& w) { click(w, "CancelButton1"); }, false},
        Ending{"Escape", [](QWidget& w) { QTest::keyClick(&w, Qt::Key_Escape); }, false},
        Ending{"Closing", [](QWidget& w) { w.close(); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The Yes comes first on purpose of order: an answer kept from it would turn the second result,
// where the window is just closed, into true.
TEST(SavePromptWinTest, TheAnswerOfOnePromptDoesNotLeakIntoTheNext) {
    test::whenModalShown([](QWidget& w) { click(w, "SaveButton"); });
    EXPECT_TRUE(SavePromptWin::confirm(nullptr));
    test::whenModalShown([](QWidget& w) { w.close(); });
    EXPECT_FALSE(SavePromptWin::confirm(nullptr));
}

} // namespace
} // namespace merxly::ui::dialogs
