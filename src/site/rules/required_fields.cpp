/*
 * Turns the ticked required fields into the order form's JavaScript tests and reads the ticks back
 * out of such a script. Writer and reader walk the same table, so index i means the same field in
 * both directions. The reader finds a field by the expression that reads its input, so the
 * template's wording and the reader's probe have to agree.
 */
#include "site/rules/required_fields.h"

#include "settings/catalogue.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "site/templates/template_renderer.h"

namespace merxly::site::rules {

namespace {

namespace sc = keys::shoppingcart;

} // namespace

// In each row exactly one of the two label pointers is set: a label table with an index, or a
// single setting whose index 0 goes unused. A row with neither would make requiredFieldScript
// dereference a null pointer. Moving a row also changes which field a caller's ticked[i] means.
const std::array<RequiredField, kRequiredFieldCount>& requiredFields() {
    static const std::array<RequiredField, kRequiredFieldCount> fields = {{
        {"BNamebox", "Billing Name", "BName", &sc::BIText, 1, nullptr},
        {"Bemailbox", "Billing Email", "BEmail", &sc::BIText, 9, nullptr},
        {"BPhoneBox", "Billing Phone", "BPhone", &sc::BIText, 7, nullptr},
        {"CCnumber", "Credit Card Number", "CCnumber", nullptr, 0, &sc::biccnText},
        {"CCdate", "Credit Card Expire Date", "CCdate", nullptr, 0, &sc::BIcceText},
        {"BCompanyBox", "Billing Company", "BCompany", &sc::BIText, 18, nullptr},
        {"BAddressBox", "Billing Address", "BStreet", &sc::BIText, 2, nullptr},
        {"BCityBox", "Billing City", "BCity", &sc::BIText, 3, nullptr},
        {"BStateBox", "Billing State", "BState", &sc::BIText, 4, nullptr},
        {"BZipBox", "Billing Zip", "BZip", &sc::BIText, 5, nullptr},
        {"BCountryBox", "Billing Country", "BCountry", &sc::BIText, 6, nullptr},
        {"BFaxBox", "Billing Fax", "BFax", &sc::BIText, 8, nullptr},
        {"NameBox", "Shipping Name", "Name", &sc::SIText, 1, nullptr},
        {"AddressBox", "Shipping Address", "Street", &sc::SIText, 2, nullptr},
        {"CityBox", "Shipping City", "City", &sc::SIText, 3, nullptr},
        {"StateBox", "Shipping State", "State", &sc::SIText, 4, nullptr},
        {"ZipBox", "Shipping Zip", "Zip", &sc::SIText, 5, nullptr},
        {"CountryBox", "Shipping Country", "Country", &sc::SIText, 6, nullptr},
        {"PhoneBox", "Shipping Phone", "Phone", &sc::SIText, 7, nullptr},
        {"FaxBox", "Shipping Fax", "Fax", &sc::SIText, 8, nullptr},
    }};
    return fields;
}

// Trimming comes before the removal, so blanks just inside a pair of quotes survive. A backslash
// is kept too.
QString cleanPrompt(const QString& typed) {
    QString prompt = typed.trimmed();
    for (const QChar c : {QChar(u'\''), QChar(u'"'), QChar(u'\r'), QChar(u'\n')})
        prompt.remove(c);
    return prompt;
}

QString requiredFieldScript(const std::array<bool, kRequiredFieldCount>& ticked,
                            const QString& cleanedPrompt, const settings::Settings& settings) {
    QString script;
    for (int i = 0; i < kRequiredFieldCount; ++i) {
        if (!ticked[i])
            continue;
        const RequiredField& field = requiredFields()[i];
        // The single setting is tested first, because the table pointer is null in those rows. The
        // label is read now and becomes part of the text, so a later change of the setting needs
        // the script written again.
        const QString label = field.label != nullptr
                                  ? settings.get(*field.label)
                                  : settings.get((*field.labels)[field.labelIndex]);
        // The label is the merchant's text as typed; inside the alert's
        // string a quote or a backslash in it must not end or bend the string.
        script += fill(QStringLiteral("checkout/required-field.js"),
                       {.texts = {{QStringLiteral("message"), cleanedPrompt + u' ' + label}},
                        .fragments = {{QStringLiteral("field"),
                                       generated(QLatin1String(field.formField))}}})
                      .text();
    }
    return script;
}

std::array<bool, kRequiredFieldCount> requiredFieldsIn(const QString& script) {
    std::array<bool, kRequiredFieldCount> ticked{};
    for (int i = 0; i < kRequiredFieldCount; ++i) {
        // The form name before the input and ".value" after it keep similar names apart: the probe
        // for Name does not match "document.form77.BName.value".
        const QString probe = QStringLiteral("document.form77.%1.value")
                                  .arg(QLatin1String(requiredFields()[i].formField));
        ticked[i] = script.contains(probe);
    }
    return ticked;
}

} // namespace merxly::site::rules
