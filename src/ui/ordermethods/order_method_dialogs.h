#pragma once

#include "settings/settings.h"
#include "site/pages/order_mail_check.h"

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace merxly::ui::widgets {
class WindowOpener;
}

namespace merxly::ui::ordermethods {

// Registers a settings dialog by its window name: a namespace-scope object
// beside the dialog's code, made before main() runs. The dialog shows the
// other dialogs it launches through the opener and deletes itself when it
// closes.
class OrderMethodDialog {
public:
    using Maker = QWidget* (*)(settings::Settings&, widgets::WindowOpener&);
    using PlainMaker = QWidget* (*)(settings::Settings&);
    OrderMethodDialog(const char* windowName, Maker make);
    OrderMethodDialog(const char* windowName, PlainMaker make);
};

// Registers a dialog made by a maker that holds what it makes the dialog
// from (a simple gateway's window, ui/ordermethods/simple_gateway_dialog.h).
void registerOrderMethodDialog(
    const char* windowName,
    std::function<QWidget*(settings::Settings&, widgets::WindowOpener&)> make);

// The window names of the order-method settings dialogs, as the site
// options window and the other dialogs open them.
QStringList orderMethodDialogNames();

// Makes the dialog of that name over the settings (nullptr for a name that
// is not one of them).
QWidget* makeOrderMethodDialog(const QString& windowName, settings::Settings& settings,
                               widgets::WindowOpener& opener);

// The dialog in which the user completes the order e-mail settings that a
// publish run found missing (empty for None).
QString orderMailWindowName(site::pages::OrderMailWindow window);

} // namespace merxly::ui::ordermethods
