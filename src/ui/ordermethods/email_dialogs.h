/*
 * Declares one factory per dialog for order e-mail and payment setup. Each takes the Settings the
 * dialog works on by reference and gives back a plain QWidget pointer, so the concrete dialog
 * classes stay out of the callers' sight. The functions with a second parameter also need a
 * WindowOpener, for which a forward declaration is enough here.
 */
#pragma once

#include "settings/settings.h"

class QWidget;

namespace merxly::ui::widgets {
class WindowOpener;
}

// The order e-mail dialogs; made through makeOrderMethodDialog.
namespace merxly::ui::ordermethods {

QWidget* makePHPEmail(settings::Settings& settings, widgets::WindowOpener& opener);
QWidget* makeASPEmail(settings::Settings& settings, widgets::WindowOpener& opener);
QWidget* makeEmailMsgWin(settings::Settings& settings);
QWidget* makeFormMailWin(settings::Settings& settings);
QWidget* makePHPprint(settings::Settings& settings);
QWidget* makePHPSecureMailWin(settings::Settings& settings);
QWidget* makeProcessPHPSetupWin(settings::Settings& settings);

QWidget* makeAuthWin(settings::Settings& settings, widgets::WindowOpener& opener);
QWidget* makeTwoCheckoutWin(settings::Settings& settings, widgets::WindowOpener& opener);
QWidget* makeEchoWin(settings::Settings& settings, widgets::WindowOpener& opener);
QWidget* makeVeriWin(settings::Settings& settings, widgets::WindowOpener& opener);
QWidget* makeGoogleWin(settings::Settings& settings);
QWidget* makePayPalProWin(settings::Settings& settings);
QWidget* makePayPal(settings::Settings& settings);

} // namespace merxly::ui::ordermethods
