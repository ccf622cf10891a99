/*
 * Keeps the choice about the update prompt in a small text file of the per-user folder, read at
 * one call and replaced at the other.
 */
#include "project/update_prompt_switch.h"

#include "platform/app_paths.h"
#include "platform/file_io.h"

#include <QRegularExpression>

namespace merxly::project {

bool updatePromptWanted() {
    const auto text =
        platform::readTextFile(platform::AppPaths::configFile(QStringLiteral("AutoUpdate")));
    if (!text)
        return true;
    // Either character ends the line, so "0\r\n" reads as "0", while "0 " with a blank does not
    // match.
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    const QString firstLine = text->section(lineEnd, 0, 0);
    return firstLine != u"0";
}

bool switchUpdatePromptOff() {
    if (!platform::AppPaths::ensureConfigFolder())
        return false;
    return bool(platform::writeTextAtomically(
        platform::AppPaths::configFile(QStringLiteral("AutoUpdate")), QStringLiteral("0\n")));
}

} // namespace merxly::project
