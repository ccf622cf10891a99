#include "site/pages/include_files.h"

#include "base/html_text.h"
#include "base/xml_element.h"
#include "platform/file_io.h"
#include "site/js_literal.h"

#include <QDir>
#include <algorithm>

namespace merxly::site::pages {
namespace {

QString writeInclude(const QString& text, const QString& folder, const QString& fileName) {
    QString html = shoppingcart::EncodingToHTMLpartial(text);
    // The conversion puts a backslash before each apostrophe for pasting into
    // a quoted script string by hand; the literal below escapes on its own.
    html.replace(QStringLiteral("\\'"), QStringLiteral("'"));
    html.replace(u'\r', QStringLiteral("<br>"));
    html.replace(u'\n', QStringLiteral("<br>"));
    const QString includes = QDir(folder).filePath(QStringLiteral("includes"));
    const QString path = QDir(includes).filePath(fileName);
    if (!platform::isInsideFolder(path, folder)) {
        return path + QStringLiteral(" lies outside the folder ") + folder +
               QStringLiteral(" (a link in it leads out of it); nothing was written there.");
    }
    if (!QDir().mkpath(includes))
        return QStringLiteral("The folder ") + includes + QStringLiteral(" could not be created.");
    const QString script =
        QStringLiteral("document.write(") + jsDoubleQuoted(html) + u')' + kCr + kCr;
    const platform::WriteResult written = platform::writeTextAtomically(path, script);
    if (!written)
        return path + QStringLiteral(" could not be written: ") + written.error;
    return {};
}

} // namespace

QString CreateAboveFile(const Settings& settings, const QString& folder) {
    return writeInclude(settings.get(keys::prefs::HeaderField), folder, QStringLiteral("above.js"));
}

QString CreateBelowFile(const Settings& settings, const QString& folder) {
    return writeInclude(settings.get(keys::prefs::FooterField), folder, QStringLiteral("below.js"));
}

QString includeScriptTag(const QString& fileName, int depth) {
    return QStringLiteral("<SCRIPT  language=\"JavaScript\"  SRC=\"") +
           QStringLiteral("../").repeated(std::max(depth, 0)) + QStringLiteral("includes/") +
           fileName + QStringLiteral("\"></SCRIPT>");
}

} // namespace merxly::site::pages
