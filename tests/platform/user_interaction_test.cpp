/*
 * Checks how messages, questions and file dialogs reach an interaction. A ScopedInteraction
 * installs one for its own lifetime, while a ScriptedInteraction answers from queues and records
 * what it was asked. The last test needs nothing installed, so no scope may outlive the test that
 * made it.
 */
#include "platform/scripted_interaction.h"

#include <gtest/gtest.h>

namespace merxly::platform {
namespace {

TEST(UserInteractionTest, MessagesReachTheInstalledInteractionAndScopeRestores) {
    ScriptedInteraction outer;
    const ScopedInteraction outerScope(outer);
    {
        ScriptedInteraction inner;
        // Declared after the interaction it installs, so it is destroyed first.
        const ScopedInteraction innerScope(inner);
        showMessage("inner");
        EXPECT_EQ(inner.messages(), QStringList{"inner"});
    }
    showMessage("outer");
    EXPECT_EQ(outer.messages(), QStringList{"outer"});
}

TEST(UserInteractionTest, ScriptedAnswersComeInOrderThenCancel) {
    ScriptedInteraction script;
    script.queueAnswer(UserInteraction::Answer::Yes);
    script.queueAnswer(UserInteraction::Answer::No);
    script.queueChoice(QStringLiteral("/tmp/a.txt"));
    script.queueChoice(std::nullopt);

    EXPECT_EQ(script.ask("first?"), UserInteraction::Answer::Yes);
    EXPECT_EQ(script.ask("second?"), UserInteraction::Answer::No);
    EXPECT_EQ(script.ask("third?"), UserInteraction::Answer::Cancel);
    EXPECT_EQ(script.questions(), (QStringList{"first?", "second?", "third?"}));

    EXPECT_EQ(script.chooseSaveFile("Save", "newdEder.txt", {}), QStringLiteral("/tmp/a.txt"));
    // A queued nullopt and an exhausted queue look alike to the caller, so this call and the next
    // both return nullopt.
    EXPECT_EQ(script.chooseOpenFile("Open", {}), std::nullopt);
    EXPECT_EQ(script.chooseFolder("Folder", {}), std::nullopt);
    EXPECT_EQ(script.dialogs(), (QStringList{"Save", "Open", "Folder"}));
}

TEST(UserInteractionTest, WithoutAnInstalledInteractionQuestionsCancel) {
    EXPECT_EQ(interaction().ask("anything?"), UserInteraction::Answer::Cancel);
    EXPECT_EQ(interaction().chooseFolder("x", {}), std::nullopt);
}

} // namespace
} // namespace merxly::platform
