#include "site/templates/template_renderer.h"

#include "settings/catalogue.h"
#include "settings/settings.h"
#include "site/escape/escape.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

// The resource lives in a static library; naming it here keeps the linker
// from dropping it.
static void initialiseTemplates() {
    Q_INIT_RESOURCE(templates);
}

namespace merxly::site {
namespace {

using Escaper = QString (*)(const QString&);

Escaper escaperFor(const QString& context) {
    static const QMap<QString, Escaper> escapers{
        {QStringLiteral("html"), escape::html},      {QStringLiteral("attr"), escape::attribute},
        {QStringLiteral("markup"), escape::markup},  {QStringLiteral("js"), escape::jsString},
        {QStringLiteral("jsnum"), escape::jsNumber}, {QStringLiteral("php"), escape::phpString},
        {QStringLiteral("vb"), escape::vbString},    {QStringLiteral("url"), escape::urlQueryValue},
    };
    return escapers.value(context, nullptr);
}

Problem problemAt(const QString& templateName, const QString& text, qsizetype position,
                  const QString& reason) {
    qsizetype line = 1;
    for (qsizetype i = 0; i < position; ++i) {
        if (text.at(i) == u'\r' || (text.at(i) == u'\n' && (i == 0 || text.at(i - 1) != u'\r')))
            ++line;
    }
    return {QStringLiteral("Template \"") + templateName + QStringLiteral("\", line ") +
            QString::number(line) + QStringLiteral(": ") + reason};
}

// The text of the setting a slot names, or why the slot cannot take it.
struct SettingText {
    QString text;
    QString refusal;
};
SettingText settingText(const QString& name, const settings::Settings* settings) {
    const settings::CatalogueRow* row = settings::catalogueRow(name);
    if (!row)
        return {{}, QStringLiteral("the slot names no setting \"") + name + u'"'};
    // A table's entries and a run's own state are not what a merchant set.
    if (row->isTable() || row->kept == settings::Kept::RunState)
        return {{},
                QStringLiteral("the slot names \"") + name +
                    QStringLiteral("\", which is no single setting a merchant sets")};
    if (!settings)
        return {{},
                QStringLiteral("the slot names the setting \"") + name +
                    QStringLiteral("\", and no settings are given")};
    return {settings->encoded(name), {}};
}

} // namespace

TemplateText loadTemplate(const QString& name) {
    // The built-in templates never change while the program runs, and a
    // publish renders the same few thousands of times: each is read once.
    static QMutex mutex;
    static QHash<QString, TemplateText> loaded;
    const QMutexLocker lock(&mutex);
    if (const auto found = loaded.constFind(name); found != loaded.constEnd())
        return *found;
    initialiseTemplates();
    TemplateText result;
    QFile file(QStringLiteral(":/site/templates/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        result.problem = Problem{QStringLiteral("Template \"") + name +
                                 QStringLiteral("\" is not built into the program")};
    } else {
        result.text = QString::fromUtf8(file.readAll());
        result.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        result.text.replace(u'\n', u'\r');
    }
    loaded.insert(name, result);
    return result;
}

Rendered render(const QString& templateName, const QString& templateText,
                const QMap<QString, QString>& values, const settings::Settings* settings) {
    // A value's name, or a setting's: its module, a dot and its own name.
    static const QRegularExpression slotPattern(
        QStringLiteral(R"(^([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)?):([a-z]+)$)"));
    const QString marker = QStringLiteral("@@");
    QString result;
    result.reserve(templateText.size());
    QSet<QString> used;
    qsizetype position = 0;
    while (true) {
        const qsizetype open = templateText.indexOf(marker, position);
        if (open < 0) {
            result += QStringView(templateText).mid(position);
            break;
        }
        const qsizetype close = templateText.indexOf(marker, open + 2);
        const QRegularExpressionMatch slot =
            close < 0 ? QRegularExpressionMatch()
                      : slotPattern.match(templateText.mid(open + 2, close - open - 2));
        if (!slot.hasMatch())
            return {{},
                    problemAt(templateName, templateText, open,
                              QStringLiteral("\"@@\" starts no slot \"@@name:context@@\""))};
        const QString name = slot.captured(1);
        const QString context = slot.captured(2);
        const Escaper escaper = escaperFor(context);
        if (!escaper)
            return {{},
                    problemAt(templateName, templateText, open,
                              QStringLiteral("the slot \"") + name +
                                  QStringLiteral("\" names the unknown context \"") + context +
                                  u'"')};
        QString value;
        if (name.contains(u'.')) {
            const SettingText setting = settingText(name, settings);
            if (!setting.refusal.isEmpty())
                return {{}, problemAt(templateName, templateText, open, setting.refusal)};
            value = setting.text;
        } else {
            const auto given = values.constFind(name);
            if (given == values.constEnd())
                return {{},
                        problemAt(templateName, templateText, open,
                                  QStringLiteral("no value for the slot \"") + name + u'"')};
            used.insert(name);
            value = *given;
        }
        result += QStringView(templateText).mid(position, open - position);
        result += escaper(value);
        position = close + 2;
    }
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        if (!used.contains(it.key()))
            return {{},
                    Problem{QStringLiteral("Template \"") + templateName +
                            QStringLiteral("\": a value is given for \"") + it.key() +
                            QStringLiteral("\", which stands in no slot")}};
    }
    return {result, std::nullopt};
}

Rendered renderTemplate(const QString& name, const QMap<QString, QString>& values,
                        const settings::Settings* settings) {
    const TemplateText loaded = loadTemplate(name);
    if (loaded.problem)
        return {{}, loaded.problem};
    return render(name, loaded.text, values, settings);
}

namespace {

QString loggedText(const Rendered& rendered) {
    if (rendered.problem) {
        qCritical("%s", qUtf8Printable(rendered.problem->text));
        return {};
    }
    return rendered.text;
}

} // namespace

QString fragment(const QString& name, const QMap<QString, QString>& values,
                 const settings::Settings* settings) {
    return loggedText(renderTemplate(name, values, settings));
}

QString fragmentWithLf(const QString& name, const QMap<QString, QString>& values,
                       const settings::Settings* settings) {
    const TemplateText loaded = loadTemplate(name);
    if (loaded.problem)
        return loggedText({{}, loaded.problem});
    return loggedText(render(name, QString(loaded.text).replace(u'\r', u'\n'), values, settings));
}

} // namespace merxly::site
