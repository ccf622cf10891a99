// merxly-driver money-rules [--set NAME=VALUE]... [--require FORMFIELD]...
//     [--prompt TEXT] [--region NAME|ABBREVIATION|TAXED|DEFAULT]...
//     [--region-message TEXT] [--templates LIST]:
// prints, as one JSON object of setting names and values, what the
// required-field window (for --require or --prompt) and the tax window (for
// --region) store when saved with those choices over factory settings and
// the --set values; TAXED and DEFAULT are "1" or "0". Each pair can be
// handed back as "--set NAME=VALUE" to the commands that write pages. With
// --templates, the names of the built-in templates the texts come from are
// written to LIST, one a line in name order.
#include "driver/driver_command.h"
#include "driver/setting_override.h"
#include "driver/template_recording.h"
#include "settings/catalogue.h"
#include "settings/factory_defaults.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "site/rules/required_fields.h"
#include "site/rules/tax_regions.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace merxly::driver {
namespace {

namespace sc = keys::shoppingcart;

int moneyRulesUsage() {
    std::fprintf(stderr,
                 "usage: merxly-driver money-rules [--set NAME=VALUE]... [--require FORMFIELD]...\n"
                 "       [--prompt TEXT] [--region NAME|ABBREVIATION|TAXED|DEFAULT]...\n"
                 "       [--region-message TEXT] [--templates LIST]\n");
    return 2;
}

int moneyRules(const QStringList& arguments) {
    settings::Settings settings;
    settings::applyFactoryDefaults(settings);
    std::array<bool, site::rules::kRequiredFieldCount> required{};
    bool verify = false;
    QString prompt = settings.get(sc::JSMessageToUser);
    QList<site::rules::TaxRegion> regions;
    QString message = settings.get(sc::salesExemptMessage);
    QString templateList;
    for (qsizetype i = 0; i < arguments.size(); i += 2) {
        if (i + 1 >= arguments.size())
            return moneyRulesUsage();
        const QString& option = arguments.at(i);
        const QString& value = arguments.at(i + 1);
        if (option == u"--set") {
            if (!applySettingOverride(settings, value))
                return 2;
        } else if (option == u"--require") {
            bool known = false;
            for (int f = 0; f < site::rules::kRequiredFieldCount; ++f) {
                if (value == QLatin1String(site::rules::requiredFields()[f].formField)) {
                    required[f] = known = true;
                }
            }
            if (!known)
                return moneyRulesUsage();
            verify = true;
        } else if (option == u"--prompt") {
            prompt = value;
            verify = true;
        } else if (option == u"--region") {
            const QStringList cells = value.split(u'|');
            if (cells.size() != 4)
                return moneyRulesUsage();
            regions.append({cells[0], cells[1], cells[2] == u"1", cells[3] == u"1"});
        } else if (option == u"--region-message") {
            message = value;
        } else if (option == u"--templates") {
            templateList = value;
        } else {
            return moneyRulesUsage();
        }
    }
    TemplateRecording recording(templateList);
    QJsonObject out;
    if (verify) {
        const QString cleaned = site::rules::cleanPrompt(prompt);
        out.insert(sc::JSMessageToUser.name(), cleaned);
        out.insert(keys::prefs::JSVerify.name(),
                   site::rules::requiredFieldScript(required, cleaned, settings));
    }
    if (!regions.isEmpty()) {
        const site::rules::TaxFragments f = site::rules::taxFragments(regions, message);
        out.insert(sc::SalesExempt.name(), f.salesExempt);
        out.insert(sc::salesExempt2.name(), f.salesExempt2);
        out.insert(sc::salesExemptList.name(), f.condition);
        out.insert(sc::salesExemptOnLoad.name(), f.onLoad);
        out.insert(sc::salesExemptMessage.name(), message);
        if (f.hasDefault)
            out.insert(sc::SalesExemptDefaultValue.name(), f.defaultValue);
    }
    std::fputs(QJsonDocument(out).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputc('\n', stdout);
    return recording.finish() ? 0 : 1;
}

const RegisterCommand moneyRulesCommand(QStringLiteral("money-rules"), moneyRules);

} // namespace
} // namespace merxly::driver
