/*
 * Checks whether the chosen order settings are complete enough for a working shop, in two separate
 * ways. CheckSubProcesses talks to the user: it shows a message for each gap and returns the order
 * method whose window should be opened. orderSafetyWarningsWithBasis shows nothing and returns its
 * findings as a list, which orderSafetyWarnings reduces to the texts. Both only read the settings,
 * and neither relies on the other having run.
 */
#include "site/pages/order_mail_check.h"

#include "platform/user_interaction.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/email_friend.h"
#include "settings/order_methods.h"

using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

const QString kNoTo = QStringLiteral("Please enter a to address for the email");
const QString kNoFrom = QStringLiteral("Please enter a From address for the email");
const QString kNoSubject = QStringLiteral("Please enter a subject for the email");
const QString kNoPayflowLinkAddress =
    QStringLiteral("Payflow Link has no address to send orders to: the shop cannot take card "
                   "orders until it is set.");

// The message is held by pointer, so it has to outlive the check. The constants above do, as they
// last as long as the program.
struct Requirement {
    Key<QString> key;
    const QString* message;
};

// Shows a message for every empty setting; true when any was empty.
bool reportMissing(const Settings& settings, std::initializer_list<Requirement> requirements) {
    bool missing = false;
    // Goes through the whole list without stopping at the first gap, so the user sees every
    // missing setting in one go, in the order the caller listed them.
    for (const Requirement& required : requirements) {
        if (settings.get(required.key).isEmpty()) {
            platform::showMessage(*required.message);
            missing = true;
        }
    }
    return missing;
}

} // namespace

OrderMailWindow CheckSubProcesses(const Settings& settings) {
    if (settings.get(keys::prefs::BevelNone))
        return OrderMailWindow{};
    const settings::OrderMethod method = settings::orderMethod(settings);
    bool missing = false;
    // The mail kind in the method's row decides which settings are needed, so a gateway that mails
    // through the PHP settings is covered by its row and is not named here. A kind that requires
    // nothing leaves missing at false.
    switch (settings::orderMethodRow(method).mail) {
    case settings::OrderMail::None:
        break;
    case settings::OrderMail::Asp:
        missing = reportMissing(settings, {{keys::prefs::aspTo, &kNoTo},
                                           {keys::prefs::aspFrom, &kNoFrom},
                                           {keys::prefs::aspSubject, &kNoSubject}});
        break;
    case settings::OrderMail::Php:
        // The sender can be the customer's own address instead of a fixed one.
        missing = settings.get(keys::shoppingcart::FromClient)
                      ? reportMissing(settings, {{keys::prefs::phpto, &kNoTo},
                                                 {keys::prefs::phpsubject, &kNoSubject}})
                      : reportMissing(settings, {{keys::prefs::phpto, &kNoTo},
                                                 {keys::prefs::phpfrom, &kNoFrom},
                                                 {keys::prefs::phpsubject, &kNoSubject}});
        break;
    }
    // Payflow Link's order script posts every order to this address: a shop
    // without it could take no card order at all.
    if (method == settings::methods::PayflowLink &&
        settings.get(keys::shoppingcart::VeriAddress).trimmed().isEmpty()) {
        // An address made only of blanks counts as missing too. This comes after the switch and
        // only ever sets missing to true, so a gap found there is kept and its messages have
        // already been shown.
        platform::showMessage(kNoPayflowLinkAddress);
        missing = true;
    }
    // One method is returned however many gaps were found, since they all belong to the chosen
    // method.
    return missing ? method : OrderMailWindow{};
}

QList<OrderSafetyWarning> orderSafetyWarningsWithBasis(const Settings& s) {
    namespace p = keys::prefs;
    namespace c = keys::shoppingcart;
    // Writes one digit for each value in the order given, so true, false, true becomes "101".
    // Changing that order changes the basis of an unchanged shop, and a warning already seen would
    // look new.
    const auto flags = [](std::initializer_list<bool> values) {
        QString basis;
        for (const bool value : values)
            basis.append(value ? u'1' : u'0');
        return basis;
    };
    QList<OrderSafetyWarning> warnings;
    if (!s.get(p::BevelNone)) {
        const bool mailed =
            s.get(p::BevelASPEmail) || s.get(p::BevelPHPEmail) || s.get(p::BevelPHPprint);
        bool cardFields = false;
        QString cardBoxes;
        // Runs through all eight boxes even after one is found ticked, because the basis needs the
        // state of each. With only BI[10] and BI[12] ticked, cardFields is true and cardBoxes is
        // "10100000".
        for (int k = 10; k <= 17; ++k) {
            cardFields = cardFields || s.get(p::BI[k]);
            cardBoxes.append(s.get(p::BI[k]) ? u'1' : u'0');
        }
        // GnuPG has no switch of its own in this test: it is what remains when secure mail is on
        // and neither BuiltInEncrypt nor PGP is chosen.
        const bool sealed = !s.get(p::BevelASPEmail) && s.get(p::BevelPHPEmail) &&
                            s.get(c::PHPSecure) && !s.get(c::BuiltInEncrypt) && !s.get(c::PGP);
        // A shop that mails with PHP Email alone needs only its encryption
        // chosen; any other needs PHP Email chosen first.
        const bool phpEmail = s.get(p::BevelPHPEmail) && !s.get(p::BevelASPEmail);
        // The basis is seven flags followed by the eight card boxes. For PHP Email alone, with
        // BI[0] and BI[10] ticked and no encryption, it reads "0101000" and then "10000000". The
        // advice chosen by phpEmail depends on the first two flags, so the text cannot change
        // while the basis stays the same.
        if (mailed && s.get(p::BI[0]) && cardFields && !sealed)
            warnings.append(
                {QStringLiteral(
                     "The order form asks for card numbers, but the order mail is not encrypted "
                     "with GnuPG: it carries only the last four digits of a card, so these orders "
                     "cannot be used to charge cards.\n\n"
                     "To change it, untick the card fields under Billing in the site options "
                     "(Options > Cart and HTML options > Billing), or ") +
                     (phpEmail ? QStringLiteral("tick \"Use Secure Email\" in the PHP Email "
                                                "window, with \"Use GnuPG\" chosen under its "
                                                "Configure.")
                               : QStringLiteral("choose PHP Email as the order method and tick "
                                                "\"Use Secure Email\" in its window, with \"Use "
                                                "GnuPG\" chosen under its Configure.")),
                 flags({s.get(p::BevelASPEmail), s.get(p::BevelPHPEmail), s.get(p::BevelPHPprint),
                        s.get(p::BI[0]), s.get(c::PHPSecure), s.get(c::BuiltInEncrypt),
                        s.get(c::PGP)}) +
                     cardBoxes});
    }
    // Stands outside the block above, so it also applies to a shop without an order method. Its
    // text is fixed and its cause is a single setting, so the basis stays empty.
    if (s.get(c::EAF) && s.get(c::EAFfromEmail).trimmed().isEmpty())
        warnings.append({QStringLiteral("E-mail a friend has no From address: the shop cannot "
                                        "send its messages until it is set."),
                         {}});
    return warnings;
}

// Keeps the order of the warnings and drops the basis, for callers that only show the texts.
QStringList orderSafetyWarnings(const Settings& s) {
    QStringList texts;
    for (const OrderSafetyWarning& warning : orderSafetyWarningsWithBasis(s))
        texts.append(warning.text);
    return texts;
}

} // namespace merxly::site::pages
