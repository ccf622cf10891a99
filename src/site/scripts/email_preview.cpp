#include "site/scripts/email_preview.h"

#include "site/pages/page_frame.h"
#include "site/scripts/order_core.h"
#include "site/scripts/order_settings.h"
#include "site/templates/template_renderer.h"

#include <exception>

namespace merxly::site::scripts {

QString emailPreviewText(const QString& scriptText, const QString& date) {
    // A replacement a line: the text to find, a tab, what takes its place.
    // Each works on the result of the lines before it, so their order holds.
    const Fragment table = fill(QStringLiteral("orders/mail-preview.txt"),
                                {.fragments = {{QStringLiteral("date"), generated(date)}}});
    QString text = scriptText;
    for (const QStringView row : QStringView(table.text()).split(u'\r', Qt::SkipEmptyParts)) {
        const qsizetype tab = row.indexOf(u'\t');
        text.replace(row.left(tab).toString(), row.mid(tab + 1).toString());
    }
    return text.trimmed();
}

QString emailPreview(const settings::Settings& settings, const std::array<QString, 8>& texts,
                     const QString& date) {
    try {
        OrderScriptSettings s = readOrderScriptSettings(settings, pages::PageFrame{});
        for (std::size_t i = 1; i < texts.size(); ++i)
            s.PHPProcessText[i] = texts[i];
        return emailPreviewText(PHPemailCode(s), date);
    } catch (const std::exception& error) {
        return QStringLiteral("Error in PHPemailCode: ") + QString::fromUtf8(error.what());
    }
}

} // namespace merxly::site::scripts
