#pragma once

#include "settings/setting_key.h"

#include <QList>
#include <QSize>
#include <QString>
#include <variant>

namespace merxly::settings {
class Settings;
}
namespace merxly::ui::widgets {
class WindowOpener;
}

namespace merxly::ui::ordermethods {

class SettingsDialog;

// One setting of a simple gateway's window, in the window's order: a text
// shows as a field after its label (its characters hidden when secret; a
// required one must hold something before Save stores anything), a yes/no
// as a check box captioned by the label.
struct GatewaySetting {
    std::variant<settings::Key<QString>, settings::Key<bool>> key;
    QString label;
    bool secret = false;
    bool required = false;
};

// The settings window of a card gateway whose settings are texts and boxes,
// made from their list as a shop's payment module makes its form from its
// fields: the intro, the settings, the PHP Email group the gateway mails
// the order through, Cancel and Save.
struct SimpleGatewayForm {
    const char* windowName; // the .window of the gateway's row
    QString title;
    QSize size;
    QString intro;
    QList<GatewaySetting> settings;
};

// Registers the window, a namespace-scope object beside the gateway's other
// files:
//
//   const SimpleGatewayDialog kAcmeWin{{"AcmeWin", QStringLiteral("Acme Pay"),
//       {560, 520}, QStringLiteral("..."),
//       {{cart::acmeLogin, QStringLiteral("Login:"), false, true},
//        {cart::acmeKey, QStringLiteral("API key:"), true, true},
//        {cart::acmeTest, QStringLiteral("Test mode")}}}};
class SimpleGatewayDialog {
public:
    explicit SimpleGatewayDialog(SimpleGatewayForm form);
};

// The window itself, as its registration makes it.
SettingsDialog* makeSimpleGatewayWin(settings::Settings& settings, widgets::WindowOpener& opener,
                                     const SimpleGatewayForm& form);

} // namespace merxly::ui::ordermethods
