#pragma once

#include "settings/settings.h"

#include <QString>
#include <cstdio>

namespace merxly::driver {

// Applies one "--set NAME=VALUE" of a command line, the value given as the
// project file writes it. False, with a message, for a name no setting has.
inline bool applySettingOverride(settings::Settings& settings, const QString& assignment) {
    const qsizetype equals = assignment.indexOf(u'=');
    if (equals < 1 || !settings.contains(assignment.left(equals))) {
        std::fprintf(stderr, "no such setting: %s\n", qUtf8Printable(assignment));
        return false;
    }
    settings.setEncoded(assignment.left(equals), assignment.mid(equals + 1));
    return true;
}

} // namespace merxly::driver
