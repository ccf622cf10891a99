#include "ui/ordermethods/order_method_dialogs.h"

#include "ui/ordermethods/email_dialogs.h"

#include <functional>

namespace merxly::ui::ordermethods {

using Maker = std::function<QWidget*(settings::Settings&, widgets::WindowOpener&)>;

namespace {

const QList<std::pair<QString, Maker>>& makers() {
    static const QList<std::pair<QString, Maker>> table = {
        {QStringLiteral("PHPEmail"), makePHPEmail},
        {QStringLiteral("ASPEmail"), makeASPEmail},
        {QStringLiteral("emailMsgWin"), [](auto& s, auto&) { return makeEmailMsgWin(s); }},
        {QStringLiteral("PHPSecureMailWin"),
         [](auto& s, auto&) { return makePHPSecureMailWin(s); }},
        {QStringLiteral("ProcessPHPSetupWin"),
         [](auto& s, auto&) { return makeProcessPHPSetupWin(s); }},
        {QStringLiteral("PHPprint"), [](auto& s, auto&) { return makePHPprint(s); }},
        {QStringLiteral("formMailWin"), [](auto& s, auto&) { return makeFormMailWin(s); }},
        {QStringLiteral("authWin"), makeAuthWin},
        {QStringLiteral("PayPalProWin"), [](auto& s, auto&) { return makePayPalProWin(s); }},
        {QStringLiteral("GoogleWin"), [](auto& s, auto&) { return makeGoogleWin(s); }},
        {QStringLiteral("VeriWin"), makeVeriWin},
        {QStringLiteral("PayPal"), [](auto& s, auto&) { return makePayPal(s); }},
        {QStringLiteral("TwoCheckoutWin"), makeTwoCheckoutWin},
        {QStringLiteral("echoWin"), makeEchoWin},
    };
    return table;
}

} // namespace

QStringList orderMethodDialogNames() {
    QStringList names;
    for (const auto& [name, make] : makers())
        names.append(name);
    return names;
}

QWidget* makeOrderMethodDialog(const QString& windowName, settings::Settings& settings,
                               widgets::WindowOpener& opener) {
    for (const auto& [name, make] : makers()) {
        if (name == windowName)
            return make(settings, opener);
    }
    return nullptr;
}

QString orderMailWindowName(site::pages::OrderMailWindow window) {
    using site::pages::OrderMailWindow;
    switch (window) {
    case OrderMailWindow::ASPEmail:
        return QStringLiteral("ASPEmail");
    case OrderMailWindow::PHPEmail:
        return QStringLiteral("PHPEmail");
    case OrderMailWindow::AuthorizeNet:
        return QStringLiteral("authWin");
    case OrderMailWindow::Payflow:
        return QStringLiteral("VeriWin");
    case OrderMailWindow::TwoCheckout:
        return QStringLiteral("TwoCheckoutWin");
    case OrderMailWindow::Echo:
        return QStringLiteral("echoWin");
    case OrderMailWindow::None:
        break;
    }
    return {};
}

} // namespace merxly::ui::ordermethods
