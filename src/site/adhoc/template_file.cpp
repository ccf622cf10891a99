#include "site/adhoc/template_file.h"

namespace merxly::site::adhoc {

QString templateStem(const QString& pageFileName) {
    QString stem = pageFileName;
    // ".html" before ".htm", or "shop.html" would leave an "l".
    for (const char* extension : {".html", ".htm", ".shtml", ".asp", ".php"})
        stem.remove(QLatin1String(extension), Qt::CaseInsensitive);
    return stem;
}

QString suggestedTemplateName(const QString& stem) {
    return stem + QStringLiteral("_template.html");
}

} // namespace merxly::site::adhoc
