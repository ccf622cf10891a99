#pragma once

#include <QString>

class QGroupBox;

namespace merxly::ui::widgets {
class WindowOpener;
}

namespace merxly::ui::ordermethods {

class SettingsDialog;

// How one window's copy of the PHP Email group differs from the others.
struct PhpEmailGroupLook {
    int firstLabel = 1; // StaticTextx index of the "To" label; the next three follow
    QString fromLabel = QStringLiteral("From Address in Email :");
    QString subjectLabel = QStringLiteral("Subject in Email:");
    QString payPalCaption = QStringLiteral(
        "Allow user to Checkout with PayPal also - Set your PayPal configuration first");
    bool plainFromField = true; // a plain field rather than a select-all one
};

// Builds the ten order e-mail settings' controls into `box`, with their
// bindings, the four checks of Save (to run before the window's own), the
// From box that disables the From field, the enabling of the refresh field
// and the secure e-mail button, and the three buttons that show the client
// message, secure e-mail and processing texts windows.
void addPhpEmailGroup(SettingsDialog& window, QGroupBox& box, widgets::WindowOpener& opener,
                      const PhpEmailGroupLook& look);

} // namespace merxly::ui::ordermethods
