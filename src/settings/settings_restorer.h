#pragma once

#include "settings/settings.h"

#include <QList>
#include <QPair>

namespace merxly::settings {

// Remembers settings before code changes them for a while and puts them back
// when it goes out of scope, whichever way the scope is left. A setting
// remembered twice keeps its first value.
class SettingsRestorer {
public:
    explicit SettingsRestorer(Settings& settings) : settings_(settings) {}
    ~SettingsRestorer() { restore(); }
    SettingsRestorer(const SettingsRestorer&) = delete;
    SettingsRestorer& operator=(const SettingsRestorer&) = delete;

    template <SettingKey K> void remember(const K& key) {
        const QString name = key.name();
        for (const auto& saved : saved_) {
            if (saved.first == name)
                return;
        }
        saved_.append({name, settings_.encoded(name)});
    }

    // Puts every remembered setting back now (and again at the end of the
    // scope).
    void restore() {
        for (const auto& saved : saved_)
            settings_.setEncoded(saved.first, saved.second);
    }

private:
    Settings& settings_;
    QList<QPair<QString, QString>> saved_;
};

} // namespace merxly::settings
