/*
 * Builds the setup windows for the card gateways, Google Checkout and PayPal, which read and write
 * a shared Settings object. A constructor lays out its controls, registers bindings between
 * controls and setting keys with the SettingsDialog base, and calls load() last, once everything
 * to be filled exists. Work that needs the stored values, such as building the PayPal links, sits
 * in afterStore(). Authorize.net and 2Checkout are one class fed with two sets of texts and keys.
 * The window classes are private to the file and are reached through the named OrderMethodDialog
 * constants at its end.
 */
#include "platform/user_interaction.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/ordering/order_texts.h"
#include "site/scripts/paypal_links.h"
#include "ui/ordermethods/order_method_dialogs.h"
#include "ui/ordermethods/php_email_group.h"
#include "ui/ordermethods/settings_dialog.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/layout_font.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>

namespace merxly::ui::ordermethods {

namespace bind = widgets::bind;
using settings::Key;
using settings::Settings;
using widgets::SettingBinding;
namespace prefs = settings::keys::prefs;
namespace cart = settings::keys::shoppingcart;

namespace {

// An index of 3 gives the object name "StaticTextx(3)". The numbers are chosen by hand for each
// window, and helpers draw on the same series, so a new label needs a number that neither the
// window nor a helper it calls has taken.
QString textName(int index) {
    return QStringLiteral("StaticTextx(%1)").arg(index);
}

// Hands its argument back so that a label can be made, wrapped and put into a layout in one
// expression. Without wrapping, a long introduction would ask for a window as wide as its longest
// line.
QLabel* wordWrapped(QLabel* l) {
    l->setWordWrap(true);
    return l;
}

// A check box that stands for the opposite of its setting.
SettingBinding invertedBox(QWidget* control, Key<bool> key) {
    // Both functions hold their own copy of the key, because they run at load and save, long after
    // this call has returned. The casts are unchecked, so the control must really be a QCheckBox.
    // A stored true shows a cleared box, and saving a ticked box stores false.
    return {control,
            [key](QWidget& c, const Settings& s) {
                static_cast<QCheckBox&>(c).setChecked(!s.get(key));
            },
            [key](const QWidget& c, Settings& s) {
                s.set(key, !static_cast<const QCheckBox&>(c).isChecked());
            }};
}

// The second radio button of a pair: it shows the opposite of the first.
SettingBinding otherRadio(QWidget* control, Key<bool> key) {
    // The store function is left empty because the first radio button's binding already writes the
    // key for both. The load function is still needed: Qt will not uncheck the button that is on
    // in an exclusive group, so a false setting takes effect only when this button is switched on
    // and pushes the first one off.
    return {control,
            [key](QWidget& c, const Settings& s) {
                static_cast<QRadioButton&>(c).setChecked(!s.get(key));
            },
            {}};
}

// The help label starts out empty and is a child of the box. Both carry fixed object names,
// msgText and GroupBoxx(0), so a window can call this once without doubling a name; the windows
// that do so number their PHP Email box 1.
QGroupBox* descriptionBox(SettingsDialog& w) {
    QGroupBox* box = w.group(QStringLiteral("GroupBoxx(0)"), QStringLiteral("Description"));
    auto* layout = new QVBoxLayout(box);
    QLabel* help = w.makeHelpLine(QStringLiteral("msgText"), {}, box);
    // Scaled from the font the label already has, so the text follows the application's font size
    // instead of a fixed one.
    QFont small = widgets::scaledFont(help->font(), 0.9);
    help->setFont(small);
    layout->addWidget(help);
    return box;
}

// ---------------------------------------------------------------------------
// The card gateways whose script charges through cURL and then mails the
// order: Authorize.net and 2Checkout share one form.
struct CardGatewayForm {
    // Both gateways fill this struct by position, so the order of the fields is part of its
    // contract. Neighbours of the same type, such as the texts from intro to gatewayName or the
    // five text keys, would swap places without a compile error. A new field has to be added at
    // the same place in both initialisers.
    QString windowName, title;
    QSize size;
    QString intro, passwordLabel, curlLabel, payPalCaption, gatewayName;
    // The label number handed to the PHP Email group as its first. The form takes 0 to 6 and 11
    // for labels of its own, and both gateways pass 7.
    int firstGroupLabel;
    QString fromLabel;
    Key<QString> login, password, custId, invoice, desc;
    // The curl key is bound through invertedBox: it is true when "Use Curl Built into PHP" is
    // cleared. The other two are stored as their boxes show them.
    Key<bool> debug, checkBox, curl;
    QString loginHelp, checkBoxHelp;
};

// Whatever differs between the two gateways has to come in through CardGatewayForm. A control or
// text written directly into the constructor appears in both windows.
class CardGatewayWin final : public SettingsDialog {
public:
    // The form is a local of the caller and is gone once the window has been made. A lambda or
    // member added here must therefore copy what it needs from f and not keep a reference to it.
    CardGatewayWin(Settings& s, widgets::WindowOpener& opener, const CardGatewayForm& f)
        : SettingsDialog(s, f.windowName, f.title, f.size) {
        body()->addWidget(wordWrapped(this->label(textName(0), f.intro)));
        auto* grid = new QGridLayout;
        // Puts a label in column 0 and its control in column 1. The row and the label number are
        // independent: the password sits in row 1 but its label is number 11. Capturing by
        // reference is fine because the lambda is used only while the constructor runs.
        const auto pair = [&](int row, int index, const QString& text, QWidget* control) {
            grid->addWidget(this->label(textName(index), text), row, 0);
            grid->addWidget(control, row, 1);
        };
        QLineEdit* login = field(QStringLiteral("fauthLogin"));
        QLineEdit* password = maskedField(QStringLiteral("fauthPassword"));
        QLineEdit* custId = field(QStringLiteral("fauthCustID"));
        QLineEdit* invoice = field(QStringLiteral("fauthInVoice"));
        QLineEdit* curlPath = field(QStringLiteral("CURLField"));
        pair(0, 1, QStringLiteral("Login:"), login);
        pair(1, 11, f.passwordLabel, password);
        pair(2, 3, QStringLiteral("Customer ID*:"), custId);
        pair(3, 4, QStringLiteral("Invoice Number*:"), invoice);
        pair(4, 5, f.curlLabel, curlPath);
        grid->addWidget(this->label(textName(2), QStringLiteral("Order Description*:")), 0, 2);
        QLineEdit* desc = field(QStringLiteral("fauthDesc"));
        grid->addWidget(desc, 0, 3);
        QCheckBox* debug = checkBox(QStringLiteral("fAuthdebug"), QStringLiteral("Use Debug mode"));
        grid->addWidget(debug, 1, 2, 1, 2);
        // The box spans rows 2 and 3 and columns 2 and 3, beside the customer ID and the invoice
        // number. Row 4 stays free on the right for the cURL box and the note on the asterisks, so
        // moving the rows on the left means moving these too.
        grid->addWidget(descriptionBox(*this), 2, 2, 2, 2);
        QCheckBox* builtin =
            checkBox(QStringLiteral("BuiltinCurlBox"), QStringLiteral("Use Curl Built into PHP"));
        grid->addWidget(builtin, 4, 2);
        QLabel* optional = this->label(textName(6), QStringLiteral("* optional"));
        grid->addWidget(optional, 4, 3, Qt::AlignRight);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(3, 1);
        body()->addLayout(grid);
        QCheckBox* unprocessed =
            checkBox(QStringLiteral("fAuthCheckBox"),
                     QStringLiteral("Let checks/PO/Cash/Bank accounts go through unprocessed"));
        body()->addWidget(unprocessed);
        QGroupBox* box = group(QStringLiteral("GroupBoxx(1)"), QStringLiteral("PHP Email"));
        body()->addWidget(box);
        // Only the parts that the form supplies are set; the rest of the look, such as
        // subjectLabel, keeps its default.
        PhpEmailGroupLook look;
        look.firstLabel = f.firstGroupLabel;
        look.fromLabel = f.fromLabel;
        look.payPalCaption = f.payPalCaption;
        addPhpEmailGroup(*this, *box, opener, look);
        addButtons(QStringLiteral("SaveButton1"), QStringLiteral("CancelButton1"), true);
        setEnabling(builtin, {curlPath}, true);
        // The path is the one value not bound to a key from the form. Both gateways use
        // cart::CURLPath, so a path saved in one window shows up in the other, while logins,
        // passwords and debug switches stay separate.
        addBindings({
            bind::text(login, f.login),
            bind::text(password, f.password),
            bind::text(custId, f.custId),
            bind::text(invoice, f.invoice),
            bind::text(desc, f.desc),
            bind::text(curlPath, cart::CURLPath),
            bind::checkBox(debug, f.debug),
            bind::checkBox(unprocessed, f.checkBox),
            invertedBox(builtin, f.curl),
        });
        // Only the login is checked for being empty in this constructor; the customer ID, invoice
        // number and description are marked optional with an asterisk. The check is registered
        // with the base class, whereas EchoWin tests its identifier by itself after the store.
        addCheck(emptyCheck(login, QStringLiteral("Please enter you login")));
        setHover({
            {login, f.loginHelp, {}},
            {desc, QStringLiteral("A description of the order"), {}},
            {custId,
             QStringLiteral("A string identifier for each customer such as web123 (optional)"),
             {}},
            {invoice, QStringLiteral("An invoice number (optional)"), {}},
            {curlPath, QStringLiteral("The path to where CURL is installed"), {}},
            {unprocessed, f.checkBoxHelp, {}},
        });
        // Has to stay last: it fills the controls from the settings by way of the bindings, so a
        // control bound after this line would not show its stored value.
        load();
    }
};

// Shared by the 2Checkout, Echo and Verisign windows. Authorize.net keeps the default caption of
// PhpEmailGroupLook, so a change here does not reach it.
const QString kUserCaption =
    QStringLiteral("Allow User to Checkout with PayPal also - Set your PayPal configuration first");

// ---------------------------------------------------------------------------
class EchoWin final : public SettingsDialog {
public:
    // The identifier's field is kept in a member because closeEvent() has to put the focus on it.
    // The other controls are needed only for layout and bindings, so local pointers do for them.
    EchoWin(Settings& s, widgets::WindowOpener& opener)
        : SettingsDialog(s, QStringLiteral("echoWin"), QStringLiteral("Echo Processing"),
                         {598, 480}) {
        body()->addWidget(wordWrapped(this->label(
            textName(0),
            QStringLiteral("This is the setup for using ECHO (Electronic Clearing House, "
                           "Inc) as a post processing method. It uses the PHP email "
                           "process also to send you the merchant the order email and you "
                           "can configure it to send the client an email also."))));
        auto* grid = new QGridLayout;
        grid->addWidget(this->label(textName(1), QStringLiteral("Merchant ID")), 0, 0);
        id_ = field(QStringLiteral("fECHOid"));
        grid->addWidget(id_, 0, 1);
        QCheckBox* debug = checkBox(QStringLiteral("fECHOdebug"), QStringLiteral("Use Debug mode"));
        grid->addWidget(debug, 0, 2);
        grid->addWidget(this->label(textName(2), QStringLiteral("Merchant Pin")), 1, 0);
        QLineEdit* pin = maskedField(QStringLiteral("fECHOpin"));
        grid->addWidget(pin, 1, 1);
        QCheckBox* unprocessed =
            checkBox(QStringLiteral("fECHOCheckBox"),
                     QStringLiteral("Let checks/PO/Cash/Bank accounts go through unprocessed"));
        grid->addWidget(unprocessed, 2, 0, 1, 3);
        body()->addLayout(grid);
        QGroupBox* box = group(QStringLiteral("GroupBox1"), QStringLiteral("PHP Email"));
        body()->addWidget(box);
        PhpEmailGroupLook look;
        // The window's own labels are numbers 0, 1 and 2, so the group starts at 3.
        look.firstLabel = 3;
        look.payPalCaption = kUserCaption;
        addPhpEmailGroup(*this, *box, opener, look);
        addButtons(QStringLiteral("SaveButton1"), QStringLiteral("CancelButton1"), true);
        // Added to the dialog's bindings, as in the other windows that hold the PHP Email group;
        // the Google and PayPal windows, which have no such group, set their whole list instead.
        addBindings({
            bind::checkBox(unprocessed, cart::ECHOauthCheckBox),
            bind::text(id_, cart::ECHOid),
            bind::text(pin, cart::EchOpin),
            bind::checkBox(debug, cart::ECHOdebug),
        });
        load();
    }

    // The identifier is tested after the settings are stored: an empty one
    // keeps the window open with everything already written.
    void afterStore() override { storedWithoutId_ = settings_.get(cart::ECHOid).isEmpty(); }

protected:
    // Works together with afterStore(), which raises the flag when the stored identifier is empty.
    // Qt closes a window unless its close event is ignored, so ignoring it here keeps the dialog
    // open for the user to fill in the field. With the flag down, closing is left to the base
    // class.
    void closeEvent(QCloseEvent* event) override {
        if (storedWithoutId_) {
            // Lowered at once so that one empty save turns down one close. If the user then closes
            // the window without saving again, the event goes through to the base class; without
            // this line the window could not be closed until an identifier had been stored.
            storedWithoutId_ = false;
            event->ignore();
            platform::showMessage(QStringLiteral("Please enter you ECHO id"));
            id_->setFocus(Qt::OtherFocusReason);
            return;
        }
        SettingsDialog::closeEvent(event);
    }

private:
    QLineEdit* id_ = nullptr;
    // Each store sets this afresh from the settings, so entering an identifier and saving again
    // lowers it as well. It is false until the first store, which lets the window be closed
    // untouched even when no identifier has ever been saved.
    bool storedWithoutId_ = false;
};

// ---------------------------------------------------------------------------
class VeriWin final : public SettingsDialog {
public:
    VeriWin(Settings& s, widgets::WindowOpener& opener)
        : SettingsDialog(s, QStringLiteral("VeriWin"), QStringLiteral("Verisign Processing"),
                         {592, 630}) {
        QLabel* intro = wordWrapped(this->label(
            textName(0),
            QStringLiteral(
                "This is the setup for using VeriSign as a post processing method using "
                "either Payflow Link or Payflow Pro. It uses the PHP email process also "
                "to send you the merchant the order email and you can configure it to "
                "send the client an email also. You have to have pfpro installed for PHP "
                "to use the payflow pro method.\n\nSince the PayFlowLink method lets the "
                "user enter thier information on the verisign site it is recommended that "
                "you turn off all of the billing and shipping options and let the user "
                "enter thier information on the verisign site.")));
        body()->addWidget(intro);
        auto* grid = new QGridLayout;
        // The col argument is the label's column, and the control goes into the one to its right.
        // Column 2 holds the two radio buttons and the description, so the pairs are all placed at
        // column 0.
        const auto pair = [&](int row, int col, int index, const QString& text, QWidget* control) {
            grid->addWidget(this->label(textName(index), text), row, col);
            grid->addWidget(control, row, col + 1);
        };
        QLineEdit* login = field(QStringLiteral("fVeriLogin"));
        QLineEdit* password = maskedField(QStringLiteral("fVeriPass"));
        QLineEdit* partner = field(QStringLiteral("fveriPartner"));
        QLineEdit* address = field(QStringLiteral("fVeriAddress"));
        QLineEdit* port = field(QStringLiteral("fVeriPort"));
        pair(0, 0, 1, QStringLiteral("User/Login:"), login);
        pair(1, 0, 2, QStringLiteral("Password:"), password);
        pair(2, 0, 3, QStringLiteral("Partner:"), partner);
        pair(3, 0, 4, QStringLiteral("Host Address:"), address);
        pair(4, 0, 5, QStringLiteral("Host Port:"), port);
        QRadioButton* link = radio(QStringLiteral("fVerLink"), QStringLiteral("Use PayFlow Link"));
        QRadioButton* pro = radio(QStringLiteral("fVerPro"), QStringLiteral("Use Payflow Pro"));
        // Gives the pair a definite start before load(). If VerPro is stored as false, the binding
        // of this button cannot switch it off, since Qt keeps the checked button of an exclusive
        // group on; the binding of the other button then switches that one on, and this one goes
        // off. If VerPro is true, nothing changes.
        pro->setChecked(true);
        grid->addWidget(link, 0, 2);
        grid->addWidget(pro, 1, 2);
        grid->addWidget(descriptionBox(*this), 2, 2, 3, 1);
        grid->setColumnStretch(1, 1);
        grid->setColumnStretch(2, 1);
        body()->addLayout(grid);
        QGroupBox* box = group(QStringLiteral("GroupBoxx(1)"), QStringLiteral("PHP Email"));
        body()->addWidget(box);
        PhpEmailGroupLook look;
        // Labels 0 to 5 are the introduction and the five field captions above.
        look.firstLabel = 6;
        look.subjectLabel = QStringLiteral("Subject in email:");
        look.payPalCaption = kUserCaption;
        addPhpEmailGroup(*this, *box, opener, look);
        addButtons(QStringLiteral("SaveButton1"), QStringLiteral("CancelButton1"), true);
        // Both radio buttons read VerPro, but only the binding of the Pro button writes it. Giving
        // the Link button a store of its own would write the same key twice and would have to
        // write the opposite of its state.
        addBindings({
            bind::checkBox(pro, cart::VerPro),
            otherRadio(link, cart::VerPro),
            bind::text(login, cart::VeriLogin),
            bind::text(password, cart::VeriPass),
            bind::text(partner, cart::veriPartner),
            bind::text(address, cart::VeriAddress),
            bind::text(port, cart::VeriPort),
        });
        setHover({
            {login,
             QStringLiteral("Your Payflow user or login name, as Verisign gave it to you"),
             {}},
            {password, QStringLiteral("The password of your Payflow account"), {}},
            {partner,
             QStringLiteral("The Payflow partner that set up your account, such as VeriSign"),
             {}},
        });
        load();
    }
};

// ---------------------------------------------------------------------------
class GoogleWin final : public SettingsDialog {
public:
    explicit GoogleWin(Settings& s)
        : SettingsDialog(s, QStringLiteral("GoogleWin"),
                         QStringLiteral("Configure Google Checkout "), {627, 373}, true) {
        body()->addWidget(wordWrapped(this->label(
            QStringLiteral("StaticText4"),
            QStringLiteral("The Google cart requires your merchant ID and your merchant key, which "
                           "you get from the Google Checkout web site. Both are required for the "
                           "site to work correctly."))));
        QRadioButton* live = radio(QStringLiteral("fGoogleLive"), QStringLiteral("Live Mode"));
        // The live button has no binding, so it must be on from the start. When the stored sandbox
        // flag is false it simply stays on; when the flag is true, switching on the sandbox button
        // turns this one off, because radio buttons with the same parent exclude each other.
        live->setChecked(true);
        QRadioButton* sandbox = radio(QStringLiteral("fGoogleSandbox"),
                                      QStringLiteral("Testing mode (uses Google Sandbox server)"));
        row(body(), {live, sandbox, nullptr});
        auto* grid = new QGridLayout;
        grid->addWidget(this->label(QStringLiteral("StaticText1"),
                                    QStringLiteral("Merchant ID (Settings --> profile)")),
                        0, 0);
        QLineEdit* id = plainField(QStringLiteral("fGoogleID"));
        grid->addWidget(id, 0, 1);
        grid->addWidget(this->label(QStringLiteral("StaticText2"),
                                    QStringLiteral("Merchant Key (Settings --> Intergration)")),
                        1, 0);
        QLineEdit* key = plainField(QStringLiteral("fGoogleKey"));
        // The echo mode changes only what is drawn. The field's text() still returns the key as
        // typed, so the text binding stores the real characters and not the dots.
        key->setEchoMode(QLineEdit::Password);
        grid->addWidget(key, 1, 1);
        body()->addLayout(grid);
        // Reference text only: it has no binding, so nothing from it reaches the settings. It is
        // added with a stretch factor of 1, which lets it take up the spare height of the window.
        auto* numbers = new QPlainTextEdit(this);
        numbers->setObjectName(QStringLiteral("EditField1"));
        numbers->setPlainText(
            QStringLiteral("Below are the Google test numbers. Use them when testing your cart.\n\n"
                           "Type\t\tNumber\t\t\tSecurity code\tDate\n"
                           "MasterCard\t\t5555 5555 5555 4444\tany 3 digits\tany future date\n"
                           "VISA\t\t4111 1111 1111 1111\tany 3 digits\tany future date\n"
                           "Discover\t\t6011 1111 1111 1117\tany 3 digits\tany future date\n"
                           "American Express\t3782 8224 6310 005\tany 4 digits\tany future date"));
        body()->addWidget(numbers, 1);
        QCheckBox* also = checkBox(QStringLiteral("fGoogle2Box"),
                                   QStringLiteral("Add Google to other processing methods (on the "
                                                  "view cart or checkout pages)"));
        QFont bold = also->font();
        bold.setBold(true);
        also->setFont(bold);
        body()->addWidget(also);
        addButtons();
        // One flag describes the mode: sandbox on stores true, and live on stores false, because
        // the sandbox button is then off.
        setBindings({
            bind::checkBox(sandbox, cart::googlesandbox),
            bind::text(id, cart::GoogleID),
            bind::text(key, cart::GoogleKey),
            bind::checkBox(also, cart::BevelGoogle2),
        });
        load();
    }
};

// ---------------------------------------------------------------------------
// PayPal's web site, shown as a link at the foot of the PayPal windows.
QWidget* payPalLink(SettingsDialog& w) {
    // The clickable area is a plain widget around the label, so it can carry the cursor and the
    // event filter. It starts as a child of the window; the layout of the foot row takes it over
    // when it is added there.
    auto* canvas = new QWidget(&w);
    canvas->setObjectName(QStringLiteral("Canvas1"));
    canvas->setCursor(Qt::PointingHandCursor);
    auto* layout = new QHBoxLayout(canvas);
    layout->setContentsMargins(0, 0, 0, 0);
    // The shown text and the opened address come from the same constant, so they cannot drift
    // apart. The conversion is given no length, so the constant has to be a UTF-16 string that
    // ends in a zero. Number 10 is fixed and must stay unused in a window that shows this link.
    QLabel* text = w.label(textName(10), QString::fromUtf16(site::scripts::kPayPalHost), canvas);
    QFont underlined = text->font();
    underlined.setUnderline(true);
    text->setFont(underlined);
    text->setStyleSheet(QStringLiteral("color: #1822CD"));
    // Makes the label invisible to the mouse, so a press on the text arrives at the canvas, where
    // the filter is installed.
    text->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(text);
    struct Opener final : QObject {
        using QObject::QObject;
        bool eventFilter(QObject* watched, QEvent* event) override {
            // Only the event type is tested, so a press of any mouse button opens the site. A
            // double click opens it once, since Qt reports the second press as a separate
            // double-click event. If no browser can be started, openUrl() returns false and the
            // click has no visible effect.
            if (event->type() == QEvent::MouseButtonPress)
                QDesktopServices::openUrl(QUrl(QStringLiteral("https://") +
                                               QString::fromUtf16(site::scripts::kPayPalHost) +
                                               QLatin1Char('/')));
            // The base implementation returns false, so the event still reaches the canvas after
            // the site has been opened.
            return QObject::eventFilter(watched, event);
        }
    };
    // The canvas is the filter's parent and deletes it along with itself, so no pointer to it has
    // to be kept.
    canvas->installEventFilter(new Opener(canvas));
    return canvas;
}

const QString kPayPalIntro = QStringLiteral(
    "Since PayPal adds shipping and sales tax per how each account is setup, shipping and taxes "
    "are not included from this software (disregard the shipping and sales tax in this program).");
const QString kOptionHint = QStringLiteral(
    "Make sure that when you enter costs for options that you enter either whole numbers (1 , "
    "2,3...) or with two deciminal  places (such as 10.25).");
const QString kEmailHelp = QStringLiteral(
    "This is your PayPal Email (the email address that you use when you log into PayPal");

const QString kCancelHelp =
    QStringLiteral("Click to close and not save for the PayPal Configuration Page");
const QString kSaveHelp = QStringLiteral("Click to save and close the PayPal Configuration Page");

// Closes off a PayPal window, so it is called after the window's other rows have been added. It
// also makes the Save and Cancel buttons, which means that hover help naming saveButton() or
// cancelButton() can be set only after this call. It uses label numbers 9 and 10, which the
// calling window must leave free.
void addPayPalFoot(SettingsDialog& w) {
    QLabel* help = w.makeHelpLine(QStringLiteral("mess"), kOptionHint);
    w.body()->addWidget(help);
    // The text and the link share one widget so that they can be handed to addButtons() as a
    // single piece beside the buttons.
    auto* foot = new QWidget(&w);
    auto* layout = new QHBoxLayout(foot);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(w.label(textName(9), QStringLiteral("Visit PayPal at "), foot));
    layout->addWidget(payPalLink(w));
    w.addButtons(QStringLiteral("SaveButton1"), QStringLiteral("CancelButton"), false, foot);
}

class PayPalProWin final : public SettingsDialog {
public:
    // The label numbers jump from 1 to 11 here because addPayPalFoot() takes 9 and 10.
    explicit PayPalProWin(Settings& s)
        : SettingsDialog(s, QStringLiteral("PayPalProWin"),
                         QStringLiteral(" PayPal Site Configuration"), {556, 399}) {
        body()->addWidget(wordWrapped(this->label(textName(0), kPayPalIntro)));
        QRadioButton* php = radio(QStringLiteral("RadioButton1"), QStringLiteral("Use PHP"));
        // Neither radio button is bound to a setting, so this line alone decides what the window
        // shows.
        php->setChecked(true);
        QRadioButton* asp = radio(QStringLiteral("RadioButton2"), QStringLiteral("Use ASP"));
        // Hidden explicitly, which Qt remembers: showing the window or adding the button to a
        // layout does not bring it back.
        asp->setVisible(false);
        row(body(), {php, asp, nullptr});
        auto* grid = new QGridLayout;
        grid->addWidget(this->label(textName(1), QStringLiteral("PayPal Email")), 0, 0);
        QLineEdit* email = field(QStringLiteral("Email"));
        grid->addWidget(email, 0, 1);
        QLabel* heading =
            this->label(QStringLiteral("StaticText1"), QStringLiteral("Paypal Pro Required data"));
        QFont bold = heading->font();
        bold.setBold(true);
        heading->setFont(bold);
        grid->addWidget(heading, 1, 0, 1, 2);
        grid->addWidget(this->label(textName(11), QStringLiteral("API_USERNAME")), 2, 0);
        QLineEdit* user = field(QStringLiteral("username"));
        grid->addWidget(user, 2, 1);
        grid->addWidget(this->label(textName(12), QStringLiteral("API_PASSWORD")), 3, 0);
        QLineEdit* password = maskedField(QStringLiteral("password"));
        grid->addWidget(password, 3, 1);
        grid->addWidget(this->label(textName(13), QStringLiteral("API_SIGNATURE")), 4, 0);
        QLineEdit* signature = maskedField(QStringLiteral("signature"));
        grid->addWidget(signature, 4, 1);
        body()->addLayout(grid);
        addPayPalFoot(*this);
        // The address is stored under prefs::PayEmail, the key that the PayPal window uses as
        // well, so editing it in one window changes it in both. The three API values have keys of
        // their own.
        setBindings({
            bind::text(email, prefs::PayEmail),
            bind::text(user, cart::PaypalPro_apiuser),
            bind::text(password, cart::PaypalPro_password),
            bind::text(signature, cart::PaypalPro_signature),
        });
        setChecks({emptyCheck(email, QStringLiteral("Please enter your PayPal Email"))});
        const QString blank = QStringLiteral(" ");
        setHover({
            {email, kEmailHelp, blank},
            {user, QStringLiteral("The API user name that PayPal gave you for Paypal Pro"), blank},
            {password, QStringLiteral("The API password that PayPal gave you for Paypal Pro"),
             blank},
            {signature, QStringLiteral("The API signature that PayPal gave you for Paypal Pro"),
             blank},
            {cancelButton(), kCancelHelp, {}},
            {saveButton(), kSaveHelp, {}},
        });
        load();
    }
    // The PayPal links belong to the PayPal window: its Save builds them from
    // the address it shows, so this Save leaves them as they are.
};

// ---------------------------------------------------------------------------
// A picture of a PayPal cart button, drawn here.
QPixmap buttonPicture(const QString& caption, QColor fill) {
    // The size is fixed at 86 by 22 pixels, and the caption is drawn on one line without wrapping,
    // so it has to be short enough to fit in 10-pixel bold type.
    QPixmap picture(86, 22);
    // A new pixmap has undefined contents. Clearing it to transparent first lets the dialog's
    // background show around the rounded corners.
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(fill);
    // A factor of 150 divides the brightness by 1.5, so each button gets an outline in its own
    // colour. For the blue 0x2060B0, whose brightest part is 176, that part of the outline comes
    // to about 117.
    p.setPen(fill.darker(150));
    // The half-pixel offset puts the one-pixel outline on pixel centres: it runs from 0.5 to 85.5
    // across and from 0.5 to 21.5 down. Whole coordinates would spread the smoothed line over two
    // pixels and cut off part of it at the edges.
    p.drawRoundedRect(QRectF(0.5, 0.5, 85, 21), 8, 8);
    p.setPen(Qt::white);
    QFont font = p.font();
    // Set in pixels, not points, so the caption keeps its proportion to the fixed picture whatever
    // the screen's resolution.
    font.setPixelSize(10);
    font.setBold(true);
    p.setFont(font);
    p.drawText(picture.rect(), Qt::AlignCenter, caption);
    return picture;
}

// The colours of the drawn web-accept buttons; the view-cart buttons take
// the first two.
const QColor kButtonColours[] = {QColor(0xF0, 0xA0, 0x20), QColor(0x20, 0x60, 0xB0),
                                 QColor(0x30, 0x90, 0x40), QColor(0xD0, 0x80, 0x10)};

class PayPalWin final : public SettingsDialog {
public:
    // The order matters: the grid and the two groups create the controls that bindings(), the
    // check and hoverHelp() then read from the members, and addPayPalFoot() creates the buttons
    // for which hoverHelp() asks. Calling load() from this constructor also means that the
    // afterLoad() of this class is the one in force.
    explicit PayPalWin(Settings& s)
        : SettingsDialog(s, QStringLiteral("PayPal"), QStringLiteral(" PayPal Site Configuration"),
                         {556, 555}) {
        body()->addWidget(wordWrapped(this->label(textName(0), kPayPalIntro)));
        alt_ = checkBox(QStringLiteral("AltPayPal"),
                        QStringLiteral("Use the MXP Cart, but at the end checkout through paypal"));
        body()->addWidget(alt_);
        body()->addLayout(accountGrid());
        body()->addWidget(webAcceptGroup());
        body()->addWidget(viewCartGroup());
        addPayPalFoot(*this);
        // The pointers are read from the members at this moment, so a control made after this line
        // would be bound as null.
        setBindings(bindings());
        setChecks({emptyCheck(email_, QStringLiteral("Please enter your PayPal Email"))});
        setHover(hoverHelp());
        load();
    }

    void afterLoad() override {
        for (QLineEdit* f : {urls_[0], urls_[1], urls_[2], waField_, vcField_}) {
            if (f->text().isEmpty())
                f->setText(QStringLiteral("http://"));
        }
    }
    // Builds the links from the settings, not from the controls, so it has to come after the
    // store; run any earlier, it would use the previous address and choices.
    void afterStore() override { site::scripts::storePayPalFragments(settings_); }

private:
    // The account, currency, item number and addresses; the item name's
    // controls are made but never shown.
    QGridLayout* accountGrid() {
        // Row 0 holds the e-mail address, row 1 the currency, row 2 the item number with its
        // custom text, and addAddressRows() fills the rows from 3 on. A row inserted above the
        // addresses has to raise the number passed to it.
        auto* grid = new QGridLayout;
        grid->addWidget(this->label(textName(1), QStringLiteral("PayPal Email")), 0, 0);
        email_ = field(QStringLiteral("Email"));
        grid->addWidget(email_, 0, 1, 1, 2);
        QLabel* nameLabel = this->label(textName(2), QStringLiteral("PayPal Item Name"));
        auto* namePop = namePop_ =
            pop(QStringLiteral("NamePop"), {"Use Image Name plus the option selected",
                                            "Use Image Description plus the option selected",
                                            "Custom Plus the option selected"});
        QLineEdit* name = name_ = field(QStringLiteral("Name"));
        // Matches the choice the list starts with, index 0. The handler connected below runs only
        // when the index changes, so it would not set this state by itself.
        name->setEnabled(false);
        // These three are in no layout and would otherwise appear in the top left corner of the
        // dialog. The list and the field stay bound, so a Save writes back the stored item name
        // choice unchanged. The casts give the braced list a single element type, which the loop
        // needs.
        for (QWidget* hidden : {static_cast<QWidget*>(nameLabel), static_cast<QWidget*>(namePop),
                                static_cast<QWidget*>(name)})
            hidden->setVisible(false);
        grid->addWidget(this->label(textName(3), QStringLiteral("PayPal Currency")), 1, 0);
        currency_ =
            pop(QStringLiteral("CurrencyPop"), {"US Dollar", "Euro", "Yen", "Pounds Sterling",
                                                "Candian dollar", "Australian Dollar"});
        grid->addWidget(currency_, 1, 1);
        grid->addWidget(this->label(textName(4), QStringLiteral("PayPal Item Number *")), 2, 0);
        auto* numberPop = numberPop_ = pop(
            QStringLiteral("NumberPop"), {"None", "Use Image Name plus the option selected",
                                          "Use Image Description plus the option selected",
                                          "Custom Plus the option selected", "Custom Text  Only"});
        grid->addWidget(numberPop, 2, 1);
        QLineEdit* number = number_ = field(QStringLiteral("Number"));
        // Starts disabled for the same reason as the name field: the number list opens on "None",
        // and no change is reported if that is also the stored choice.
        number->setEnabled(false);
        grid->addWidget(number, 2, 2);
        addAddressRows(*grid, 3);
        grid->setColumnStretch(2, 1);
        // Connected before load() runs, so a stored choice of 2, the custom name, enables the
        // field as it is loaded. The field is also the context object, which ends the connection
        // when it is destroyed.
        connect(namePop, &QComboBox::currentIndexChanged, name,
                [name](int i) { name->setEnabled(i == 2); });
        // Indexes 3 and 4 are the two choices with custom text, so only they open the field. Going
        // back to another choice disables the field but leaves its text, which is still saved.
        // Reordering the list means changing these numbers and shifts the meaning of indexes
        // already stored.
        connect(numberPop, &QComboBox::currentIndexChanged, number,
                [number](int i) { number->setEnabled(i == 3 || i == 4); });
        return grid;
    }

    void addAddressRows(QGridLayout& grid, int r) {
        // Each entry holds the label's object name, its caption and the field's object name. The
        // position in the table becomes the index in urls_, and afterLoad(), bindings() and
        // hoverHelp() rely on 0 for the logo, 1 for return and 2 for cancel.
        const char* const urls[][3] = {{"StaticTextx(5)", "Logo Image URL *", "ImageURL"},
                                       {"StaticTextx(6)", "Return URL *", "ReturnURL"},
                                       {"StaticTextx(7)", "Cancel/Return URL *", "CancelURL"}};
        for (int i = 0; i < 3; ++i) {
            const auto& url = urls[i];
            grid.addWidget(this->label(QString::fromUtf8(url[0]), QString::fromUtf8(url[1])), r, 0);
            urls_[i] = field(QString::fromUtf8(url[2]));
            // The row number moves on here, after the label has used it in the line above, so the
            // label and the field of one address share a row. The field spans columns 1 and 2,
            // like the e-mail address.
            grid.addWidget(urls_[i], r++, 1, 1, 2);
        }
    }

    // Four drawn buttons and a custom one's address.
    QGroupBox* webAcceptGroup() {
        QGroupBox* wa = group(QStringLiteral("GroupBoxx(0)"), QStringLiteral("Web Accept Buttons"));
        auto* waRows = new QVBoxLayout(wa);
        auto* waLayout = new QHBoxLayout;
        // The custom button goes on a line of its own with its address field, below the line of
        // drawn buttons.
        auto* waCustom = new QHBoxLayout;
        waRows->addLayout(waLayout);
        waRows->addLayout(waCustom);
        const char* const waCaptions[] = {"Add to Cart", "Add to Cart", "Add to Cart", "Buy Now"};
        for (int i = 0; i < 5; ++i) {
            // The group box is the parent, which is what makes the five buttons exclude each other
            // without touching the View Cart buttons. Made as children of the dialog, both sets
            // would act as one and allow a single choice between them.
            waRadios_[i] = radio(QStringLiteral("WAradio(%1)").arg(i),
                                 i == 4 ? QStringLiteral("Custom") : QString(), wa);
            (i == 4 ? waCustom : waLayout)->addWidget(waRadios_[i]);
            // Only the first four have a picture. The guard also keeps the index inside waCaptions
            // and kButtonColours, which have four entries each.
            if (i < 4) {
                QLabel* picture = this->label(QStringLiteral("WAcanvas(%1)").arg(i), {}, wa);
                picture->setPixmap(
                    buttonPicture(QString::fromUtf8(waCaptions[i]), kButtonColours[i]));
                waLayout->addWidget(picture);
            }
        }
        // Added after the loop so that the spare width collects at the right and each picture
        // stays next to its radio button.
        waLayout->addStretch(1);
        waField_ = field(QStringLiteral("WAField"), wa);
        waCustom->addWidget(waField_, 1);
        return wa;
    }

    // Two drawn buttons and a custom one's address.
    QGroupBox* viewCartGroup() {
        QGroupBox* vc = group(QStringLiteral("GroupBoxx(1)"), QStringLiteral("View Cart Buttons"));
        auto* vcLayout = new QHBoxLayout(vc);
        for (int i = 0; i < 3; ++i) {
            // As with the Web Accept buttons, the parent keeps this set exclusive on its own.
            // Indexes 0 and 1 are the drawn buttons and 2 is the custom one, and these are the
            // numbers stored in PayVCSelect.
            vcRadios_[i] = radio(QStringLiteral("VCradio(%1)").arg(i),
                                 i == 2 ? QStringLiteral("Custom") : QString(), vc);
            vcLayout->addWidget(vcRadios_[i]);
            if (i < 2) {
                QLabel* picture = this->label(QStringLiteral("VCcanvas(%1)").arg(i), {}, vc);
                picture->setPixmap(buttonPicture(QStringLiteral("View Cart"), kButtonColours[i]));
                vcLayout->addWidget(picture);
            }
        }
        vcField_ = field(QStringLiteral("VCField"), vc);
        vcLayout->addWidget(vcField_, 1);
        return vc;
    }

    QList<SettingBinding> bindings() {
        // The radio rows receive the member arrays themselves and keep pointers into them, so
        // these bindings must not outlive the window. The other entries take the control pointers
        // as they are now.
        return {
            bind::text(email_, prefs::PayEmail),
            bind::text(name_, prefs::PayName),
            bind::index(namePop_, prefs::PayNamePop),
            bind::text(number_, prefs::PayNumber),
            bind::index(numberPop_, prefs::PayNumberPop),
            bind::text(urls_[0], prefs::PayimageURL),
            bind::text(urls_[1], prefs::PayReturnURL),
            bind::text(urls_[2], prefs::PayCancelURL),
            radioRow(waRadios_, 5, prefs::PayWASelect),
            bind::text(waField_, prefs::PayWAField),
            radioRow(vcRadios_, 3, prefs::PayVCSelect),
            bind::text(vcField_, prefs::PayVCField),
            SettingBinding{alt_,
                           [](QWidget& c, const Settings& st) {
                               // Only PayPalAlt2 is read back. If the two keys were ever stored
                               // with different values, the box would follow this one, and the
                               // next Save would bring the other into line.
                               static_cast<QCheckBox&>(c).setChecked(st.get(cart::PayPalAlt2));
                           },
                           [](const QWidget& c, Settings& st) {
                               // One box writes two settings: on stores true in both PayPalAlt2
                               // and PayPal2, and off stores false in both.
                               const bool on = static_cast<const QCheckBox&>(c).isChecked();
                               st.set(cart::PayPalAlt2, on);
                               st.set(cart::PayPal2, on);
                           }},
            SettingBinding{currency_,
                           [](QWidget& c, const Settings& st) {
                               // Compared in upper case, so a stored "gbp" is found at index 3 and
                               // selects "Pounds Sterling". A code that is not in the list gives
                               // -1 and falls back to the US dollar at index 0, which the next
                               // Save then stores in its place.
                               const int at = codes().indexOf(st.get(cart::PayCurrency).toUpper());
                               static_cast<QComboBox&>(c).setCurrentIndex(at < 0 ? 0 : at);
                           },
                           [](const QWidget& c, Settings& st) {
                               // A combo box with no selection reports -1, and the range test
                               // turns that into USD instead of reading outside the list.
                               const int at = static_cast<const QComboBox&>(c).currentIndex();
                               st.set(cart::PayCurrency, at >= 0 && at < codes().size()
                                                             ? codes().at(at)
                                                             : QStringLiteral("USD"));
                           }},
        };
    }

    QList<HoverHelp> hoverHelp() const {
        // Depends on the controls and on both buttons, so it is called after addPayPalFoot(). The
        // return address has no entry of its own.
        return {
            {email_, kEmailHelp, QStringLiteral(" ")},
            {urls_[0],
             QStringLiteral("URL of the 150 by 50 pixel image that you would like to use as your "
                            "logo. This is optional , if omitted, your customer will see your "
                            "Business Name or Email Address"),
             {}},
            {urls_[2],
             QStringLiteral("URL where the user will be returned if payment is canceled. This is "
                            "optional and if omitted users will be taken to the PayPal site."),
             QStringLiteral(" ")},
            {waField_,
             QStringLiteral("Enter a URL to use a custom button for the Web Accept Button"),
             {}},
            {vcField_,
             QStringLiteral("Enter a URL to use a custom button for the View Cart Button"),
             {}},
            {cancelButton(), kCancelHelp, {}},
            {saveButton(), kSaveHelp, {}},
            {number_, QStringLiteral("This is the custom text for the order number."), {}},
            {numberPop_,
             QStringLiteral("This is the item number. It is used to keep track of orders for "
                            "vendors such as yourself and is optional just used for tracking "
                            "purposes."),
             {}},
            {currency_,
             QStringLiteral("Select the currency to use for your PayPal item costs"),
             {}},
        };
    }

    static const QStringList& codes() {
        // The order must match the items of CurrencyPop, because the position is all that links a
        // name to its code: item 4, "Candian dollar", stands for CAD. A new currency goes at the
        // same place in both lists. The list is built on first use and then shared.
        static const QStringList list = {QStringLiteral("USD"), QStringLiteral("EUR"),
                                         QStringLiteral("JPY"), QStringLiteral("GBP"),
                                         QStringLiteral("CAD"), QStringLiteral("AUD")};
        return list;
    }
    // Adding the first item to an empty combo box selects it, so each list leaves here with index
    // 0 current. That happens before the caller connects its handlers, so they do not see this
    // change.
    QComboBox* pop(const QString& name, std::initializer_list<const char*> items) {
        auto* box = new QComboBox(this);
        box->setObjectName(name);
        for (const char* item : items)
            box->addItem(QString::fromUtf8(item));
        return box;
    }
    // A group of radio buttons and the index of the one that is on; a
    // stored index with no button leaves the first on, and Save with none
    // on keeps the stored index.
    static SettingBinding radioRow(QRadioButton* const* radios, int count, Key<qint32> key) {
        // The binding wants one control, so the first button stands in for the row, and both
        // functions ignore the widget they are given and use the array instead. The array must
        // live as long as the binding, which holds for the members of the window.
        return {radios[0],
                [radios, count, key](QWidget&, const Settings& st) {
                    const qint32 at = st.get(key);
                    // With a count of 3, a stored 2 switches on the custom button, while 3 or -1
                    // switches on the first. Switching one on turns the rest of the group off, so
                    // the others need no call.
                    radios[at >= 0 && at < count ? at : 0]->setChecked(true);
                },
                [radios, count, key](const QWidget&, Settings& st) {
                    for (int i = 0; i < count; ++i) {
                        if (radios[i]->isChecked())
                            st.set(key, i);
                    }
                }};
    }

    QCheckBox* alt_ = nullptr;
    QLineEdit* email_ = nullptr;
    QComboBox* namePop_ = nullptr;
    QLineEdit* name_ = nullptr;
    QComboBox* currency_ = nullptr;
    QComboBox* numberPop_ = nullptr;
    QLineEdit* number_ = nullptr;
    // The logo, return and cancel addresses.
    QLineEdit* urls_[3] = {};
    // Indexes 0 to 3 are the drawn buttons and 4 is the custom one whose address is in waField_.
    // The index is what gets stored, so changing the order changes the meaning of saved settings.
    QRadioButton* waRadios_[5] = {};
    QLineEdit* waField_ = nullptr;
    QRadioButton* vcRadios_[3] = {};
    QLineEdit* vcField_ = nullptr;
};

// Each dialog is made by its window name.
const OrderMethodDialog kAuthWin{
    "authWin", [](Settings& s, widgets::WindowOpener& opener) -> QWidget* {
        // The values follow the field order of CardGatewayForm. The caption is read from a default
        // PhpEmailGroupLook, so this window shows whatever that default is, while the 2Checkout
        // form passes kUserCaption. The window name repeats the name under which the dialog is
        // entered above.
        CardGatewayForm f{
            QStringLiteral("authWin"),
            QStringLiteral("Authorize.net Processing"),
            {597, 630},
            QStringLiteral(
                "This is the setup for using Authorize.net as a post processing method using "
                "the AIM method. It uses the PHP email process also to send you the merchant "
                "the order email and you can configure it to send the client an email also. "
                "You have to have SSL to use this method."),
            QStringLiteral("Transaction Key"),
            QStringLiteral("CURL File Path:"),
            PhpEmailGroupLook{}.payPalCaption,
            QStringLiteral("authorize.net"),
            7,
            QStringLiteral("From Address in email :"),
            cart::authLogin,
            cart::authPassword,
            cart::authCustID,
            cart::authInVoice,
            cart::authDesc,
            cart::Authdebug,
            cart::AuthCheckBox,
            cart::AuthorizeNetCurl,
            QStringLiteral("Your authorize.net login given by to you by authorize.net (required)"),
            QStringLiteral("Let checks, PO, Cash, and Bank Accounts process through without going "
                           "through authorize.net")};
        // The window is made without a parent and handed over as a plain pointer, so its lifetime
        // becomes the caller's concern. The form ends here, once the constructor has taken what it
        // needs.
        return new CardGatewayWin(s, opener, f);
    }};
const OrderMethodDialog kTwoCheckoutWin{
    "TwoCheckoutWin", [](Settings& s, widgets::WindowOpener& opener) -> QWidget* {
        // Same layout as the Authorize.net form, with the check2 keys in place of the auth ones. A
        // key left over from the other gateway would compile and make the two windows overwrite
        // each other's setting.
        CardGatewayForm f{
            QStringLiteral("TwoCheckoutWin"),
            QStringLiteral("2Checkout Processing"),
            {594, 560},
            QStringLiteral(
                "This is the setup for using 2Checkout as a post processing method using the "
                "AIM method. It uses the PHP email process also to send you the merchant the "
                "order email and you can configure it to send the client an email also. You "
                "have to have SSL to use this method."),
            QStringLiteral("Password*:"),
            QStringLiteral("CURL file Path:"),
            kUserCaption,
            QStringLiteral("2Checkout"),
            7,
            QStringLiteral("From Address in Email :"),
            cart::check2Login,
            cart::check2Password,
            cart::check2CustID,
            cart::check2InVoice,
            cart::check2Desc,
            cart::check2debug,
            cart::check2CheckBox,
            cart::check2Curl,
            QStringLiteral("Your 2Checkout login given by to you by 2Checkout  (required)"),
            QStringLiteral("Let checks, PO, Cash, and Bank Accounts process through without going "
                           "through 2Checkout ")};
        return new CardGatewayWin(s, opener, f);
    }};
const OrderMethodDialog kEchoWin{
    "echoWin",
    [](Settings& s, widgets::WindowOpener& opener) -> QWidget* { return new EchoWin(s, opener); }};
const OrderMethodDialog kVeriWin{
    "VeriWin",
    [](Settings& s, widgets::WindowOpener& opener) -> QWidget* { return new VeriWin(s, opener); }};
// This window and the two PayPal ones need no WindowOpener, so their functions take the settings
// alone; OrderMethodDialog accepts both forms. The constants are not used by name anywhere in this
// file and are private to it, so they work through their constructors: removing one as unused
// would drop its window.
const OrderMethodDialog kGoogleWin{"GoogleWin",
                                   [](Settings& s) -> QWidget* { return new GoogleWin(s); }};
const OrderMethodDialog kPayPalProWin{"PayPalProWin",
                                      [](Settings& s) -> QWidget* { return new PayPalProWin(s); }};
const OrderMethodDialog kPayPal{"PayPal", [](Settings& s) -> QWidget* { return new PayPalWin(s); }};

} // namespace

} // namespace merxly::ui::ordermethods
