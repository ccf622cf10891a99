#include "site/pages/order_mail_check.h"

#include "platform/user_interaction.h"

using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

const QString kNoTo = QStringLiteral("Please enter a to address for the email");
const QString kNoFrom = QStringLiteral("Please enter a From address for the email");
const QString kNoSubject = QStringLiteral("Please enter a subject for the email");

struct Requirement {
    Key<QString> key;
    const QString* message;
};

// Shows a message for every empty setting; true when any was empty.
bool reportMissing(const Settings& settings, std::initializer_list<Requirement> requirements) {
    bool missing = false;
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
        return OrderMailWindow::None;
    const settings::OrderMethod method = settings::orderMethod(settings);
    bool missing = false;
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
    return missing ? method : OrderMailWindow::None;
}

} // namespace merxly::site::pages
