#pragma once

#include "platform/scripted_interaction.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace merxly::test {

// Gives each test a fresh home, configuration, data and cache folder, and a
// scripted interaction that records what the code under test tells the user.
class TempHomeTest : public ::testing::Test {
protected:
    TempHomeTest();
    ~TempHomeTest() override;

    // A path inside the test's own folder.
    QString path(const QString& relative) const;
    QString home() const { return dir_.path(); }
    // A death test's child ends without running destructors, and in the
    // "threadsafe" style it made a folder of its own: its statement removes
    // the folder before it dies.
    void removeHome() { dir_.remove(); }

    platform::ScriptedInteraction ui;

private:
    struct SavedVariable {
        QByteArray name;
        bool wasSet;
        QByteArray value;
    };

    QTemporaryDir dir_;
    std::vector<SavedVariable> saved_;
    std::unique_ptr<platform::ScopedInteraction> installed_;
};

} // namespace merxly::test
