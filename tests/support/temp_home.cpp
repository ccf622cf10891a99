/*
 * Points the home and XDG variables at a temporary folder for the length of one test and puts the
 * earlier values back afterwards.
 */
#include "support/temp_home.h"

#include <QDir>

namespace merxly::test {

TempHomeTest::TempHomeTest() {
    const std::pair<const char*, QString> variables[] = {
        {"HOME", dir_.path()},
        {"XDG_CONFIG_HOME", dir_.filePath(QStringLiteral(".config"))},
        {"XDG_DATA_HOME", dir_.filePath(QStringLiteral(".local/share"))},
        {"XDG_CACHE_HOME", dir_.filePath(QStringLiteral(".cache"))},
    };
    for (const auto& [name, value] : variables) {
        // qgetenv gives an empty value for an unset variable too, so wasSet is what lets the
        // destructor unset it again.
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        qputenv(name, value.toUtf8());
    }
    installed_ = std::make_unique<platform::ScopedInteraction>(ui);
}

TempHomeTest::~TempHomeTest() {
    installed_.reset();
    for (const auto& variable : saved_) {
        if (variable.wasSet)
            qputenv(variable.name.constData(), variable.value);
        else
            qunsetenv(variable.name.constData());
    }
}

QString TempHomeTest::path(const QString& relative) const {
    return dir_.filePath(relative);
}

} // namespace merxly::test
