#pragma once

#include "settings/settings.h"
#include "site/pages/order_mail_check.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace merxly::ui::widgets {
class WindowOpener;
}

namespace merxly::ui::ordermethods {

// The window names of the order-method settings dialogs, as the site
// options window and the other dialogs open them.
QStringList orderMethodDialogNames();

// Makes the dialog of that name over the settings (nullptr for a name that
// is not one of them). It shows the other dialogs it launches through the
// opener, and deletes itself when it closes.
QWidget* makeOrderMethodDialog(const QString& windowName, settings::Settings& settings,
                               widgets::WindowOpener& opener);

// The dialog in which the user completes the order e-mail settings that a
// publish run found missing (empty for None).
QString orderMailWindowName(site::pages::OrderMailWindow window);

} // namespace merxly::ui::ordermethods
