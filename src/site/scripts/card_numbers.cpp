#include "site/scripts/card_numbers.h"

#include <QStringList>

namespace merxly::site::scripts {

namespace {

struct CardIssuer {
    const char* name;
    const char* prefixes;
    const char* lengths;
};

// The lengths are those the issuers give cards today: Visa's thirteen
// digits and Maestro's twelve to fifteen are no longer issued, and are
// the lengths of honest numbers (EAN-13 codes, IMEIs) that begin alike.
constexpr CardIssuer issuers[] = {
    {"Visa", "4", "16,19"},
    {"Mastercard", "51-55,2221-2720", "16"},
    {"American Express", "34,37", "15"},
    {"Discover", "6011,644-649,65", "16-19"},
    {"Diners Club", "36,300-305,3095,38-39", "14,16-19"},
    {"JCB", "3528-3589", "16-19"},
    {"UnionPay", "62,8100-8171", "16-19"},
    {"Maestro", "5018,5020,5038,5893,6304,6759,6761-6763", "16-19"},
    {"Mir", "2200-2204", "16-19"},
    {"RuPay", "60,508", "16"},
    {"Troy", "9792", "16"},
    {"Dankort", "5019", "16"},
};

} // namespace

QString cardIssuerTable() {
    QStringList entries;
    for (const CardIssuer& issuer : issuers)
        entries.append(QString::fromLatin1(issuer.prefixes) + QLatin1Char(':') +
                       QString::fromLatin1(issuer.lengths));
    return entries.join(QLatin1Char(' '));
}

} // namespace merxly::site::scripts
