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
    if (window == site::pages::OrderMailWindow::None)
        return {};
    return QString::fromLatin1(settings::orderMethodRow(window).window);
}

} // namespace merxly::ui::ordermethods
