/*
 * Builds the PHP order e-mail group inside a settings window and hands its behaviour to that
 * window. One entry function creates the controls row by row into a struct of pointers, then uses
 * them to wire the buttons and to add the setting bindings and the Save checks. The struct lives
 * only during that call, so callbacks copy the pointers they need; loading, checking and storing
 * happen later, when the window runs its bindings and checks.
 */
#include "ui/ordermethods/php_email_group.h"

#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "ui/ordermethods/settings_dialog.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/window_opener.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <exception>

namespace merxly::ui::ordermethods {

namespace bind = widgets::bind;
using widgets::SettingBinding;

namespace {

QString labelName(int index) {
    return QStringLiteral("StaticTextx(%1)").arg(index);
}

// Shows another window by name; a button whose window cannot be made stays
// disabled.
void launches(QPushButton* button, widgets::WindowOpener& opener, const QString& windowName,
              bool dropErrors = false) {
    button->setEnabled(opener.canOpen(windowName));
    // The opener is captured by reference and so must outlive the button, while the name is
    // copied. With the button as context object, the connection ends when the button is destroyed.
    QObject::connect(button, &QPushButton::clicked, button, [&opener, windowName, dropErrors] {
        if (!dropErrors) {
            opener.open(windowName);
            return;
        }
        try {
            opener.open(windowName);
        } catch (const std::exception&) {
            // Showing the processing texts window must never end the
            // settings window's life; the error is dropped.
        }
    });
}

// The group's controls that its wiring, bindings and checks read after
// the rows are built.
struct PhpEmailControls {
    // The pointers stay null until addAddressRows and addOptionRows have both run, so wiring,
    // bindings and checks come after them. The widgets belong to their Qt parents, not to this
    // struct.
    QLineEdit* to = nullptr;
    QCheckBox* fromClient = nullptr;
    QLineEdit* from = nullptr;
    QLineEdit* subject = nullptr;
    QCheckBox* refresh = nullptr;
    QLineEdit* refreshPage = nullptr;
    QPushButton* clientEmail = nullptr;
    QCheckBox* orderNumber = nullptr;
    QCheckBox* secure = nullptr;
    QPushButton* secureButton = nullptr;
    QPushButton* texts = nullptr;
    QCheckBox* payPal = nullptr;
    QCheckBox* google = nullptr;
    QCheckBox* attached = nullptr;
};

// To, From (or the shopper's address), subject, and the page the shopper is
// sent on to.
void addAddressRows(SettingsDialog& w, QGroupBox& box, QGridLayout& grid,
                    const PhpEmailGroupLook& look, PhpEmailControls& c) {
    // Four labels take consecutive numbers from firstLabel: with 1, the To, From and subject
    // labels are 1 to 3, and the client verification label in addOptionRows is 4.
    const int l = look.firstLabel;
    grid.addWidget(w.label(labelName(l), QStringLiteral("To Address in Email:"), &box), 0, 0);
    c.to = w.field(QStringLiteral("ToField"), &box);
    grid.addWidget(c.to, 0, 1, 1, 3);
    grid.addWidget(w.label(labelName(l + 1), look.fromLabel, &box), 1, 0);
    c.fromClient = w.checkBox(QStringLiteral("FromClientBox"),
                              QStringLiteral("Use Client's email address or"), &box);
    grid.addWidget(c.fromClient, 1, 1);
    const QString fromName = QStringLiteral("FromField");
    // Both variants get the same object name and are held as a QLineEdit, so the code that follows
    // need not know which was made.
    c.from = look.plainFromField ? w.plainField(fromName, &box) : w.field(fromName, &box);
    grid.addWidget(c.from, 1, 2, 1, 2);
    grid.addWidget(w.label(labelName(l + 2), look.subjectLabel, &box), 2, 0);
    c.subject = w.field(QStringLiteral("SubjectField"), &box);
    grid.addWidget(c.subject, 2, 1, 1, 3);
    c.refresh =
        w.checkBox(QStringLiteral("RefreshBox"), QStringLiteral("Refresh and Redirect"), &box);
    grid.addWidget(c.refresh, 3, 0);
    c.refreshPage = w.field(QStringLiteral("RefreshField"), &box);
    c.refreshPage->setText(QStringLiteral("../index.html"));
    grid.addWidget(c.refreshPage, 3, 1, 1, 3);
}

// The shopper's copy, order numbers, secure mail, the processing texts, the
// other checkouts offered beside this one and the attached order.
void addOptionRows(SettingsDialog& w, QGroupBox& box, QGridLayout& grid,
                   const PhpEmailGroupLook& look, PhpEmailControls& c) {
    // Rows 4 to 9 continue the grid that addAddressRows filled as far as row 3.
    grid.addWidget(w.label(labelName(look.firstLabel + 3),
                           QStringLiteral("Configure Client Verification Email"), &box),
                   4, 0, 1, 2);
    c.clientEmail =
        w.button(QStringLiteral("ClientEmailButton"), QStringLiteral("Configure"), &box);
    grid.addWidget(c.clientEmail, 4, 2);
    c.orderNumber = w.checkBox(QStringLiteral("fordernum"),
                               QStringLiteral("Include Transaction and Order Number (requires "
                                              "that php write access)"),
                               &box);
    grid.addWidget(c.orderNumber, 5, 0, 1, 4);
    c.secure = w.checkBox(QStringLiteral("PHPSecureBox"), QStringLiteral("Use Secure Email"), &box);
    grid.addWidget(c.secure, 6, 0);
    c.secureButton = w.button(QStringLiteral("PushButton1"), QStringLiteral("Configure"), &box);
    grid.addWidget(c.secureButton, 6, 1);
    c.texts =
        w.button(QStringLiteral("PushButton2"), QStringLiteral("Edit Process.php Text"), &box);
    grid.addWidget(c.texts, 6, 2, 1, 2);
    c.payPal = w.checkBox(QStringLiteral("PayPal2Box"), look.payPalCaption, &box);
    grid.addWidget(c.payPal, 7, 0, 1, 4);
    c.google = w.checkBox(QStringLiteral("Google2Box1"),
                          QStringLiteral("Allow user to Checkout with Google also - Set your "
                                         "Google configuration first"),
                          &box);
    grid.addWidget(c.google, 8, 0, 1, 4);
    c.attached = w.checkBox(QStringLiteral("Attachasfilebox"),
                            QStringLiteral("Attach the order also as a text file"), &box);
    grid.addWidget(c.attached, 9, 0, 1, 4);
}

// The three buttons open their windows; the secure e-mail button follows
// its box, and stays off when its window cannot be made.
void connectButtons(SettingsDialog& w, widgets::WindowOpener& opener, const PhpEmailControls& c) {
    launches(c.clientEmail, opener, QStringLiteral("emailMsgWin"));
    launches(c.secureButton, opener, QStringLiteral("PHPSecureMailWin"));
    launches(c.texts, opener, QStringLiteral("ProcessPHPSetupWin"), true);
    // The answer is kept by value for the toggle handler, so ticking the box cannot enable a
    // button whose window cannot be made.
    const bool secureOpens = opener.canOpen(QStringLiteral("PHPSecureMailWin"));
    QPushButton* secureButton = c.secureButton;
    QObject::connect(
        c.secure, &QCheckBox::toggled, secureButton,
        [secureButton, secureOpens](bool on) { secureButton->setEnabled(on && secureOpens); });
    // This has to follow launches, which may have enabled the button. A new check box starts
    // unticked and toggled fires only on a change, so loading an unticked setting sends no signal
    // and the button must be off already.
    secureButton->setEnabled(false);
    w.setEnabling(c.refresh, {c.refreshPage});
    // The last argument reverses the rule: the From field is enabled while the box is off.
    w.setEnabling(c.fromClient, {c.from}, true);
}

QList<SettingBinding> groupBindings(const PhpEmailControls& c) {
    using namespace settings::keys;
    // Copied out because the page's store function below runs at Save, when the struct behind c is
    // gone.
    QCheckBox* refresh = c.refresh;
    return {
        bind::text(c.to, prefs::phpto),
        bind::text(c.from, prefs::phpfrom),
        bind::text(c.subject, prefs::phpsubject),
        // The box shows whether a page is stored; the page is stored only
        // while the box is ticked.
        SettingBinding{refresh,
                       [](QWidget& box, const settings::Settings& s) {
                           if (!s.get(prefs::PHPrefresh).isEmpty())
                               static_cast<QCheckBox&>(box).setChecked(true);
                       },
                       {}},
        SettingBinding{c.refreshPage,
                       [](QWidget& page, const settings::Settings& s) {
                           static_cast<QLineEdit&>(page).setText(s.get(prefs::PHPrefresh));
                       },
                       [refresh](const QWidget& page, settings::Settings& s) {
                           // Two controls share one setting: ticked with about.html stores
                           // about.html, while unticked stores empty text, which leaves the box
                           // unticked when the window is next opened. The box's own row has no
                           // store function, so the setting is written only here.
                           s.set(prefs::PHPrefresh, refresh->isChecked()
                                                        ? static_cast<const QLineEdit&>(page).text()
                                                        : QString());
                       }},
        bind::checkBox(c.orderNumber, shoppingcart::ordernum),
        bind::checkBox(c.fromClient, shoppingcart::FromClient),
        bind::checkBox(c.secure, shoppingcart::PHPSecure),
        bind::checkBox(c.payPal, shoppingcart::PayPal2),
        bind::checkBox(c.google, shoppingcart::BevelGoogle2),
        bind::checkBox(c.attached, shoppingcart::emailasattachment),
    };
}

// The From address is not asked for while the shopper's own is used.
void addGroupChecks(SettingsDialog& w, const PhpEmailControls& c) {
    // Evaluated when a check runs, so it follows the box's state at that moment and not the state
    // at build time.
    const auto fromClientTicked = [fromClient = c.fromClient] { return fromClient->isChecked(); };
    // Checks run in the order they are added and Save stops at the first failure, so an empty From
    // field gets its own message and not the one about a valid address.
    w.addCheck(emptyCheck(c.to, QStringLiteral("Please enter a To address")));
    w.addCheck(emptyCheck(c.from, QStringLiteral("Please enter a From address"), fromClientTicked));
    w.addCheck(emptyCheck(c.subject,
                          QStringLiteral("Please the subject for the email\rif you don't want a "
                                         "subject put a space in the subject field")));
    w.addCheck(atCheck(c.from,
                       QStringLiteral("Please enter a valid email address\rThis is the from "
                                      "address in the email."),
                       fromClientTicked));
}

} // namespace

void addPhpEmailGroup(SettingsDialog& w, QGroupBox& box, widgets::WindowOpener& opener,
                      const PhpEmailGroupLook& look) {
    auto* grid = new QGridLayout(&box);
    grid->setVerticalSpacing(4);
    PhpEmailControls controls;
    addAddressRows(w, box, *grid, look, controls);
    addOptionRows(w, box, *grid, look, controls);
    // Column 3 takes the spare width, so the fields that span it grow with the window.
    grid->setColumnStretch(3, 1);
    connectButtons(w, opener, controls);
    // The rows are appended, so bindings the window already has stay in place.
    w.addBindings(groupBindings(controls));
    addGroupChecks(w, controls);
}

} // namespace merxly::ui::ordermethods
