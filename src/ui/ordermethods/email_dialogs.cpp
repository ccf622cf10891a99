/*
 * Builds the dialogs that set up how orders are mailed, printed or encrypted. A dialog makes its
 * controls in its constructor, ties them to settings keys through the helpers of SettingsDialog
 * and then calls load(), which has to come after the controls and bindings exist. What a dialog
 * adds beyond that, such as save checks, a live preview or a change to another window, sits in its
 * own methods. The constants at the end pair a window name with a function that makes the dialog,
 * so the classes themselves can stay private here.
 */
#include "ui/ordermethods/order_method_dialogs.h"

#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/order_methods.h"
#include "site/scripts/email_preview.h"
#include "ui/ordermethods/php_email_group.h"
#include "ui/ordermethods/settings_dialog.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/layout_font.h"
#include "ui/widgets/window_opener.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <array>

namespace merxly::ui::ordermethods {

namespace bind = widgets::bind;
using settings::Settings;
using widgets::EditSelectAllArea;
using widgets::SettingBinding;
namespace prefs = settings::keys::prefs;
namespace cart = settings::keys::shoppingcart;

namespace {

// Returns the label it was given, so a label can be made, set to wrap and added to a layout in one
// expression.
QLabel* wrapped(QLabel* label) {
    label->setWordWrap(true);
    return label;
}

// A several-line select-all field bound to a text with CR line breaks.
EditSelectAllArea* area(SettingsDialog& w, const QString& name, QWidget* parent = nullptr) {
    // Without a parent the field belongs to the window. A dialog that groups its fields passes the
    // group box, so that the field is a child of the box it is shown in.
    auto* a = new EditSelectAllArea(parent ? parent : &w);
    a->setObjectName(name);
    return a;
}

// ---------------------------------------------------------------------------
class PHPEmailWin final : public SettingsDialog {
public:
    // The fields themselves come from addPhpEmailGroup(), which is given this dialog, the box to
    // fill and the opener. This class adds the introduction and the buttons, and loads once all of
    // that is in place.
    PHPEmailWin(Settings& s, widgets::WindowOpener& opener)
        : SettingsDialog(s, QStringLiteral("PHPEmail"), QStringLiteral("PHP Email"), {554, 400}) {
        // With the title bar's close button switched off, the dialog is meant to be left through
        // its own buttons.
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        body()->addWidget(wrapped(label(
            QStringLiteral("StaticTextx(0)"),
            QStringLiteral("PHP email will take the form and then send out an email. It requires "
                           "that the server be configured for php pages.  Check with your "
                           "webmaster, isp or server administrator to see if this option is "
                           "available."))));
        QGroupBox* box = group(QStringLiteral("GroupBox1"), QStringLiteral("PHP Email"));
        body()->addWidget(box);
        // The look carries the options of the shared group. It must be filled in before the call
        // below, and just the From field's setting is changed from its default.
        PhpEmailGroupLook look;
        look.plainFromField = false;
        addPhpEmailGroup(*this, *box, opener, look);
        addButtons();
        load();
    }
    // Sets phpshow to false whatever the controls hold, so a true value left from elsewhere does
    // not outlast a store from this dialog.
    void afterStore() override { settings_.set(prefs::phpshow, false); }
};

// ---------------------------------------------------------------------------
class ASPEmailWin final : public SettingsDialog {
public:
    // The three add methods fill the member pointers that setEnabling(), bindings() and checks()
    // then pass on, so they must run first. Called earlier, those would hand over null pointers.
    ASPEmailWin(Settings& s, widgets::WindowOpener& opener)
        : SettingsDialog(s, QStringLiteral("ASPEmail"), QStringLiteral("ASP Email"), {550, 425}) {
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        body()->addWidget(wrapped(label(
            QStringLiteral("StaticTextx(0)"),
            QStringLiteral("ASP email will take the form and then send out an email. It requires "
                           "that the server be configured for active server pages and CDONTS.  "
                           "Check with your webmaster, isp or server administrator to see if "
                           "this option is available."))));
        QGroupBox* box = group(QStringLiteral("GroupBox1"), QStringLiteral("ASP Email"));
        body()->addWidget(box);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(4);
        addAddressRows(*grid, *box);
        addFormatRows(*grid, *box);
        addClientRows(*grid, *box, opener);
        // The middle column takes the spare width, so the fields grow with the window while the
        // captions keep their size.
        grid->setColumnStretch(1, 1);
        addButtons();
        // Ties the page field to the Refresh box. It is set up ahead of load(), because loading
        // ticks or clears that box according to the stored page.
        setEnabling(refresh_, {refreshPage_});
        setBindings(bindings());
        setChecks(checks());
        load();
    }

private:
    // Fills grid rows 0 to 2. The later add methods carry on at rows 3 and 7 with fixed numbers,
    // so another address row here means renumbering those.
    void addAddressRows(QGridLayout& grid, QGroupBox& box) {
        grid.addWidget(
            label(QStringLiteral("StaticTextx(1)"), QStringLiteral("To Address in Email:"), &box),
            0, 0);
        to_ = field(QStringLiteral("ToField"), &box);
        grid.addWidget(to_, 0, 1, 1, 2);
        grid.addWidget(label(QStringLiteral("StaticTextx(2)"),
                             QStringLiteral("From Address in Email * :"), &box),
                       1, 0);
        from_ = field(QStringLiteral("FromField"), &box);
        grid.addWidget(from_, 1, 1, 1, 2);
        grid.addWidget(
            label(QStringLiteral("StaticTextx(3)"), QStringLiteral("Subject in Email:"), &box), 2,
            0);
        subject_ = field(QStringLiteral("SubjectField"), &box);
        grid.addWidget(subject_, 2, 1, 1, 2);
    }

    // Which fields the mail shows, its format and the page the shopper is
    // sent on to.
    void addFormatRows(QGridLayout& grid, QGroupBox& box) {
        // This radio and the next have the same parent, which makes Qt treat them as an exclusive
        // pair. They show a single flag, aspShow: true is this radio and false is the other one.
        all_ = radio(QStringLiteral("RadioButton1"),
                     QStringLiteral("Show all the fields on the form in the email"), &box);
        // Gives the pair a checked radio from the start; load() then sets it from the stored flag.
        all_->setChecked(true);
        grid.addWidget(all_, 3, 0, 1, 2);
        grid.addWidget(
            label(QStringLiteral("StaticTextx(4)"), QStringLiteral("*  optional  "), &box), 3, 2,
            Qt::AlignRight);
        selected_ = radio(QStringLiteral("RadioButton2"),
                          QStringLiteral("Show only the selected fields in the email (makes asp "
                                         "page bigger)"),
                          &box);
        grid.addWidget(selected_, 4, 0, 1, 3);
        grid.addWidget(label(QStringLiteral("StaticTextx(5)"),
                             QStringLiteral("Choose the Format for the Email"), &box),
                       5, 0);
        format_ = new QComboBox(&box);
        format_->setObjectName(QStringLiteral("FormatPop"));
        // The format is bound by index, so HTML is 0 and plain text is 1. Changing the order would
        // turn stored choices around.
        format_->addItems({QStringLiteral("HTML email"), QStringLiteral("Plain Text Email")});
        grid.addWidget(format_, 5, 1);
        refresh_ =
            checkBox(QStringLiteral("RefreshBox"), QStringLiteral("Refresh and Redirect"), &box);
        grid.addWidget(refresh_, 6, 0);
        refreshPage_ = field(QStringLiteral("RefreshField"), &box);
        grid.addWidget(refreshPage_, 6, 1, 1, 2);
    }

    // The shopper's copy, and the other checkouts offered beside this one.
    void addClientRows(QGridLayout& grid, QGroupBox& box, widgets::WindowOpener& opener) {
        grid.addWidget(label(QStringLiteral("StaticTextx(6)"),
                             QStringLiteral("Select and Configure Client Verification Email"),
                             &box),
                       7, 0, 1, 2);
        // Opens the dialog that EmailMsgWin implements, through the opener and by its window name
        // rather than by its class. The same name is used at the end for kEmailMsgWin, and the two
        // must stay equal.
        QPushButton* clientEmail =
            button(QStringLiteral("ClientEmailButton"), QStringLiteral("Configure"), &box);
        grid.addWidget(clientEmail, 7, 2);
        // This box and the Google one are bound to the same two keys as the boxes in FormMailWin.
        // They are one shared setting, so a change stored from either dialog shows up in the
        // other.
        payPal_ = checkBox(QStringLiteral("PayPal2Box"),
                           QStringLiteral("Allow user to Checkout with PayPal also - Set your "
                                          "PayPal configuration first"),
                           &box);
        grid.addWidget(payPal_, 8, 0, 1, 3);
        google_ = checkBox(QStringLiteral("Google2Box1"),
                           QStringLiteral("Allow user to Checkout with Google also - Set your "
                                          "Google configuration first"),
                           &box);
        grid.addWidget(google_, 9, 0, 1, 3);
        // The button is greyed out when the opener cannot open that window. This is asked once,
        // while the dialog is being built.
        clientEmail->setEnabled(opener.canOpen(QStringLiteral("emailMsgWin")));
        // The lambda keeps a reference to the opener, not a copy, so the opener must live at least
        // as long as this dialog.
        connect(clientEmail, &QPushButton::clicked, this,
                [&opener] { opener.open(QStringLiteral("emailMsgWin")); });
    }

    // Pairs the controls with their keys. Two entries are written by hand because a control there
    // does not match one key: the Refresh box has no key of its own, and the two radios share one.
    QList<SettingBinding> bindings() {
        return {
            bind::text(to_, prefs::aspTo),
            bind::text(from_, prefs::aspFrom),
            bind::text(subject_, prefs::aspSubject),
            bind::index(format_, prefs::aspFormat),
            // A stored page opens with its box ticked, and a clear box at
            // Save removes it.
            SettingBinding{refreshPage_,
                           [this](QWidget& c, const Settings& st) {
                               // The stored page also decides the box: a page such as thanks.asp
                               // opens with the box ticked, and an empty one opens with it clear.
                               const QString page = st.get(prefs::ASPRefresh);
                               static_cast<QLineEdit&>(c).setText(page);
                               refresh_->setChecked(!page.isEmpty());
                           },
                           [this](const QWidget& c, Settings& st) {
                               // With the box clear an empty text is stored even if the field
                               // still shows a page. With the box ticked and the field empty the
                               // result is the same, so the box opens clear the next time.
                               st.set(prefs::ASPRefresh,
                                      refresh_->isChecked()
                                          ? static_cast<const QLineEdit&>(c).text()
                                          : QString());
                           }},
            bind::checkBox(all_, prefs::aspShow),
            SettingBinding{selected_,
                           [](QWidget& c, const Settings& st) {
                               // Shows the opposite of aspShow and has no store function, since
                               // the first radio already stores the flag. When the flag is false,
                               // it is the checking of this radio that clears the first one: Qt
                               // does not let the checked radio of an exclusive pair be simply
                               // unchecked.
                               static_cast<QRadioButton&>(c).setChecked(!st.get(prefs::aspShow));
                           },
                           {}},
            bind::checkBox(payPal_, cart::PayPal2),
            bind::checkBox(google_, cart::BevelGoogle2),
        };
    }

    // The tests for empty fields are listed ahead of the tests for an address, so the simpler
    // message has precedence in the list. The subject's message tells the user to enter a space
    // for no subject, so emptyCheck() must go on treating a lone space as filled in.
    QList<SaveCheck> checks() {
        return {
            emptyCheck(to_, QStringLiteral("Please enter a To address")),
            emptyCheck(from_, QStringLiteral("Please enter a From address")),
            emptyCheck(subject_,
                       QStringLiteral("Please the subject for the email\rif you don't want a "
                                      "subject put a space in the subject field")),
            atCheck(to_,
                    QStringLiteral("Please enter a valid email address\rThis is the address where "
                                   "the email will be sent to")),
            atCheck(from_,
                    QStringLiteral("Please enter a valid email address\rThis is the from address "
                                   "in the email.")),
        };
    }

    // These are null until the add methods have run. The controls are children of the group box,
    // so Qt deletes them with it and the class has no cleanup of its own.
    QLineEdit* to_ = nullptr;
    QLineEdit* from_ = nullptr;
    QLineEdit* subject_ = nullptr;
    QRadioButton* all_ = nullptr;
    QRadioButton* selected_ = nullptr;
    QComboBox* format_ = nullptr;
    QLineEdit* refreshPage_ = nullptr;
    QCheckBox* payPal_ = nullptr;
    QCheckBox* google_ = nullptr;
    QCheckBox* refresh_;
};

// ---------------------------------------------------------------------------
class EmailMsgWin final : public SettingsDialog {
public:
    // One box governs the whole dialog: the two texts matter only if the shopper is sent a mail at
    // all. The texts are stored under their own keys, apart from the box.
    explicit EmailMsgWin(Settings& s)
        : SettingsDialog(s, QStringLiteral("emailMsgWin"), QStringLiteral("Client Email Setup"),
                         {587, 378}) {
        setWindowFlag(Qt::WindowMaximizeButtonHint, false);
        QCheckBox* send = checkBox(QStringLiteral("ClientEmailBox"),
                                   QStringLiteral("Send Verification Email to Client aAfter Order "
                                                  "is Processed"));
        body()->addWidget(send);
        QLabel* aboveLabel =
            label(QStringLiteral("StaticTextx(0)"),
                  QStringLiteral("Email Header Text (this text will go above the order)"));
        body()->addWidget(aboveLabel);
        EditSelectAllArea* above = area(*this, QStringLiteral("AboveField"));
        // Both text fields are added with stretch 1, so they share the spare height equally while
        // the labels and the box keep theirs.
        body()->addWidget(above, 1);
        QLabel* belowLabel =
            label(QStringLiteral("StaticTextx(1)"),
                  QStringLiteral("Email Footer Text (this text will go below the order)"));
        body()->addWidget(belowLabel);
        EditSelectAllArea* below = area(*this, QStringLiteral("BelowField"));
        body()->addWidget(below, 1);
        addButtons(QStringLiteral("SaveButton"));
        // The captions are listed with the fields so that they grey out together when the box is
        // clear.
        setEnabling(send, {above, below, aboveLabel, belowLabel});
        setBindings({
            bind::checkBox(send, prefs::ClientEmail),
            bind::text(above, prefs::ClientEmailHeader),
            bind::text(below, prefs::ClientEmailFooter),
        });
        load();
    }

protected:
    // Qt passes a key press up to the dialog when the focused control does not use it, so this
    // sees what the text fields leave over. Keys other than the closing one go on to the base
    // class and keep their usual effect.
    void keyPressEvent(QKeyEvent* event) override {
        // Ctrl-W (Command-W) closes without storing, with or without Shift.
        if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_W) {
            // Goes through the same cancel() as leaving without saving, and returns so that the
            // base class does not handle the key a second time.
            cancel();
            return;
        }
        SettingsDialog::keyPressEvent(event);
    }
};

// ---------------------------------------------------------------------------
class FormMailWin final : public SettingsDialog {
public:
    // The formmail program reads the addresses from inputs of the submitted form, and the input
    // names it expects depend on the program. That is why an input name is set beside both the To
    // and the From address.
    explicit FormMailWin(Settings& s)
        : SettingsDialog(s, QStringLiteral("formMailWin"), QStringLiteral("Form Mail Setup"),
                         {527, 274}) {
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        body()->addWidget(wrapped(label(
            QStringLiteral("StaticTextx(0)"),
            QStringLiteral("Formmail submits the checkout page to a cgi that will email the form "
                           "to the To Adress that you specify. The To Address should be your "
                           "address and the From can be any address. The To and From Input Name "
                           "is the html input tag name required for the To and From Address."))));
        auto* line = new QFrame(this);
        line->setObjectName(QStringLiteral("Separator1"));
        line->setFrameShape(QFrame::HLine);
        body()->addWidget(line);
        auto* grid = new QGridLayout;
        // Makes a label set against the right edge of its cell, next to the field it belongs to.
        // It captures this because label() is a member of the dialog.
        const auto right = [this](const QString& name, const QString& text) {
            QLabel* l = label(name, text);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            return l;
        };
        grid->addWidget(right(QStringLiteral("StaticTextx(1)"), QStringLiteral("FormMail URL:")), 0,
                        0);
        QLineEdit* address = field(QStringLiteral("formURL"));
        // Spans three columns, because the two rows below hold two pairs of label and field and so
        // make the grid four columns wide.
        grid->addWidget(address, 0, 1, 1, 3);
        grid->addWidget(right(QStringLiteral("StaticTextx(2)"), QStringLiteral("To Address:")), 1,
                        0);
        QLineEdit* to = field(QStringLiteral("FormTo"));
        grid->addWidget(to, 1, 1);
        grid->addWidget(right(QStringLiteral("StaticTextx(4)"), QStringLiteral("To Input Name:")),
                        1, 2);
        QLineEdit* toName = field(QStringLiteral("FormToValue"));
        grid->addWidget(toName, 1, 3);
        grid->addWidget(right(QStringLiteral("StaticTextx(3)"), QStringLiteral("From Address:")), 2,
                        0);
        QLineEdit* from = field(QStringLiteral("FormFrom"));
        grid->addWidget(from, 2, 1);
        grid->addWidget(right(QStringLiteral("StaticTextx(5)"), QStringLiteral("From Input Name:")),
                        2, 2);
        QLineEdit* fromName = field(QStringLiteral("FormFromValue"));
        grid->addWidget(fromName, 2, 3);
        body()->addLayout(grid);
        // Bound to the same keys as the PayPal and Google boxes of ASPEmailWin, so both dialogs
        // show and change one setting.
        QCheckBox* payPal = checkBox(QStringLiteral("PayPal2Box"),
                                     QStringLiteral("Allow user to Checkout with PayPal also - Set "
                                                    "your PayPal configuration first"));
        body()->addWidget(payPal);
        QCheckBox* google = checkBox(QStringLiteral("Google2Box1"),
                                     QStringLiteral("Allow user to Checkout with Google also - Set "
                                                    "your Google configuration first"));
        body()->addWidget(google);
        addButtons();
        // The input names go to the keys ending in Value and the addresses to the plain ones.
        // Swapping a pair would still compile, as all of them are texts.
        setBindings({
            bind::text(address, cart::FormMailURL),
            bind::text(to, cart::FormMailTo),
            bind::text(toName, cart::FormMailToValue),
            bind::text(from, cart::FormMailFrom),
            bind::text(fromName, cart::FormMailFromValue),
            bind::checkBox(payPal, cart::PayPal2),
            bind::checkBox(google, cart::BevelGoogle2),
        });
        load();
    }
};

// ---------------------------------------------------------------------------
class PHPprintWin final : public SettingsDialog {
public:
    // The server type is a single flag, phpPrint_Unix, shown by two radios. The Cancel button gets
    // a special meaning here: it also gives up PHP Print as the order method in the site options
    // window.
    explicit PHPprintWin(Settings& s)
        : SettingsDialog(s, QStringLiteral("PHPprint"), QStringLiteral("PHP print"), {382, 197}) {
        setWindowFlag(Qt::WindowCloseButtonHint, false);
        body()->addWidget(wrapped(label(
            QStringLiteral("StaticTextx(0)"),
            QStringLiteral("PHP print lets you print the order when it is submitted. The order "
                           "will be printed at the server's default printer."))));
        QLabel* example = wrapped(label(
            QStringLiteral("StaticTextx(1)"),
            QStringLiteral("For instance, this is a good option for photographers for when "
                           "clients come into view proofs. They can view the dEder, then they "
                           "submit their order. The photographer then gets the printed copy off "
                           "the printer and accepts payment.")));
        QFont italic = example->font();
        italic.setItalic(true);
        example->setFont(italic);
        body()->addWidget(example);
        QGroupBox* box = group(QStringLiteral("GroupBox1"), QStringLiteral("Server Type"));
        auto* rows = new QHBoxLayout(box);
        QRadioButton* unixServer =
            radio(QStringLiteral("RadioButton1"), QStringLiteral("UNIX / MAC OS X"), box);
        // UNIX is the choice on show until load() has read the stored flag.
        unixServer->setChecked(true);
        rows->addWidget(unixServer);
        QRadioButton* windowsServer =
            radio(QStringLiteral("RadioButton2"), QStringLiteral("Windows"), box);
        rows->addWidget(windowsServer);
        body()->addWidget(box);
        // addButtons() returns the Cancel button, which is kept because its click is connected
        // anew after loading.
        QPushButton* cancelButton = addButtons();
        // The UNIX radio both loads and stores the flag. The Windows radio just shows the
        // opposite, so the flag is not written twice.
        setBindings({
            bind::checkBox(unixServer, prefs::phpPrint_Unix),
            SettingBinding{windowsServer,
                           [](QWidget& c, const Settings& st) {
                               // With the flag false this radio becomes checked, and as the two
                               // share a parent, Qt then clears the UNIX one. With the flag true
                               // the UNIX radio is already checked and this one stays clear.
                               static_cast<QRadioButton&>(c).setChecked(
                                   !st.get(prefs::phpPrint_Unix));
                           },
                           {}},
        });
        load();
        // Cancel withdraws PHP Print in the site options window: the choice
        // there moves to None, whichever method it was.
        disconnect(cancelButton, nullptr, this, nullptr);
        // The button's former connections to this dialog are gone by now, so the lambda has to
        // call cancel() itself. The method is withdrawn only if cancel() returns true; otherwise
        // the options window is left alone.
        connect(cancelButton, &QPushButton::clicked, this, [this] {
            if (cancel())
                withdrawPhpPrint();
        });
    }

    // A method's choice in the site options window, by the name the method
    // table gives it.
    static QString radioName(settings::OrderMethod method) {
        // Reads the object name from the same table field from which the options page names its
        // radios. A renamed radio is thus still found without a change here.
        return QLatin1String(settings::orderMethodRow(method).radio);
    }

    // The dialog has no pointer to the options window, so it searches the application's top-level
    // windows for one that holds both radios. Windows without them are passed over, and if the
    // options window does not exist nothing happens. No setting is written here: the radios
    // change, and the options window stores them with its other values.
    static void withdrawPhpPrint() {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* print = top->findChild<QRadioButton*>(radioName(settings::methods::PHPPrint));
            auto* none = top->findChild<QRadioButton*>(radioName(settings::methods::None));
            // Both radios have to be in the same window. Clearing PHP Print without being able to
            // check None would leave no method to move to.
            if (print && none) {
                print->setChecked(false);
                // This is the step that moves the choice. In an exclusive group the checked radio
                // gives way when another one is checked, so None also replaces a method other than
                // PHP Print.
                none->setChecked(true);
            }
        }
    }
};

// ---------------------------------------------------------------------------
const char* const kPgpSteps =
    "///////////////////////PGP Setup/////////////////////\r"
    "1. Export the public key of the key's owner as ASCII text, as the PGP\r"
    "documentation describes.\r"
    "2. Upload that key file to the PHP user's folder on the server, for\r"
    "example /home/www/\r"
    "3. Log on to the web server, remotely or at its keyboard.\r"
    "4. Become the PHP user, for example: su www\r"
    "5. Add the key to the key ring: pgpk -a /path/to/keyfile\r"
    "6. Give the key a trust level: pgpk -e [keyname]\r"
    "7. Choose \"always trust.\"\r"
    "8. Make a test input file holding a line of no importance.\r"
    "9. Encrypt it by hand: pgpe -r [keyname] -o outputfile -a inputfile\r"
    "10. Answer Y when you are asked whether to trust the key.\r"
    "11. The output file now holds the encrypted text.\r"
    "\r"
    "If you are stuck, or have no access to the PHP user's key ring, ask your\r"
    "system administrator.";
// Lines end in CR, as in the other two texts, because setMain() shows them through showStored(),
// which is given texts in their stored form.
const char* const kGnupgSteps =
    "/////////////////////////////GnuPG Setup///////////////////////\r"
    "1. Export the public key of the key's owner as ASCII text, as the GnuPG\r"
    "documentation describes.\r"
    "2. Upload that key file to the PHP user's folder on the server, for\r"
    "example /home/www/\r"
    "3. Log on to the web server, remotely or at its keyboard.\r"
    "4. Become the PHP user, for example: su www\r"
    "5. Add the key: gpg --import /path/to/keyfile\r"
    "6. Edit the key to give it a trust level: gpg --edit-key [keyname]\r"
    "7. Type \"trust\" at the gpg prompt.\r"
    "8. Choose \"I trust fully.\"\r"
    "\r"
    "If you are stuck, or have no access to the PHP user's key ring, ask your\r"
    "system administrator.";
// The closing paragraph is one long line without a CR, so the text field wraps it to its own
// width.
const char* const kBuiltInSteps =
    "/////////////////////////////Built in Setup///////////////////////\r"
    "1. Enter your passphrase\r"
    "\r"
    "When you get orders they will be encrypted to the passphrase. You will need the unencrypt "
    "program from Merxly Labs and copy the email into the program and unencrypt the email.";

class PHPSecureMailWin final : public SettingsDialog {
public:
    // The three ways to encrypt are held in radios_ by a fixed index: 0 for PGP, 1 for GnuPG and 2
    // for the built-in one. The captions, the bindings and the texts in setMain() all count on
    // that order, so a fourth way has to be added to each of them.
    explicit PHPSecureMailWin(Settings& s)
        : SettingsDialog(s, QStringLiteral("PHPSecureMailWin"),
                         QStringLiteral("Configure Secure PHP email"), {577, 465}, true) {
        setMinimumSize(575, 465);
        body()->addWidget(wrapped(label(
            QStringLiteral("StaticText1"),
            QStringLiteral("Configure your orders to be encrypted and then send to you. You can "
                           "choose to use PGP (www.pgp.com) or GnuPG (www.gnupg.org). Both "
                           "require you to use PHP pages."))));
        const char* const captions[] = {"Use PGP", "Use GnuPG", "Use Built in"};
        auto* methods = new QHBoxLayout;
        for (int i = 0; i < 3; ++i) {
            radios_[i] = radio(QStringLiteral("RadioX(%1)").arg(i), QString::fromUtf8(captions[i]));
            methods->addWidget(radios_[i]);
            // Changing the choice sends the signal twice, from the radio that goes off and from
            // the one that comes on. Acting on the second alone replaces the steps once.
            connect(radios_[i], &QRadioButton::toggled, this, [this](bool on) {
                if (on)
                    setMain();
            });
        }
        // This already sends the toggled signal while main_ is still null, so setMain() has to
        // cope with being called before the text field exists.
        radios_[0]->setChecked(true);
        methods->addWidget(label(QStringLiteral("StaticText2"), QStringLiteral("Passphase:")));
        QLineEdit* passPhrase = maskedField(QStringLiteral("EditPass"));
        methods->addWidget(passPhrase);
        body()->addLayout(methods);
        main_ = new QPlainTextEdit(this);
        main_->setObjectName(QStringLiteral("MainField"));
        body()->addWidget(main_, 1);
        // A row's position here is its index in paths, and the bindings below pick the fields by
        // that index. Reordering the rows would store texts under the wrong keys.
        const struct {
            const char* label;
            const char* field;
            const char* text;
        } rows[] = {{"StaticTextx(0)", "pgpuserfield", "User Key Name"},
                    {"StaticTextx(1)", "pgpphppathfield", "Path to Home directory of PHP User"},
                    {"StaticTextx(2)", "PGPtempPathfield", "Path to a temp writeable folder"},
                    {"StaticTextx(3)", "PGPPathField", "Path to PGP or GnuGP"}};
        auto* grid = new QGridLayout;
        // The key's user, the PHP user's home, the temporary folder and the
        // program's path.
        QLineEdit* paths[4] = {};
        int r = 0;
        for (const auto& row : rows) {
            grid->addWidget(label(QString::fromUtf8(row.label), QString::fromUtf8(row.text)), r, 0);
            paths[r] = plainField(QString::fromUtf8(row.field));
            grid->addWidget(paths[r], r, 1);
            ++r;
        }
        body()->addLayout(grid);
        // The help line is made before the buttons because addButtons() takes it as an argument.
        QLabel* help = makeHelpLine(QStringLiteral("msgText"),
                                    QStringLiteral("This gives details about the items above. Just "
                                                   "move your mouse over each item for more "
                                                   "details."));
        addButtons(QStringLiteral("SaveButton1"), QStringLiteral("CancelButton1"), false, help);
        QList<HoverHelp> hover;
        // The list's element type is spelled out because radios, buttons and text fields are
        // different pointer types, from which the compiler could not deduce a common one. This has
        // to come after addButtons(), as it asks for the Save and Cancel buttons.
        for (QWidget* control :
             std::initializer_list<QWidget*>{radios_[0], radios_[1], radios_[2], cancelButton(),
                                             saveButton(), paths[0], paths[1], main_, paths[3]})
            hover.append({control, {}, {}});
        setHover(hover);
        // Two flags hold the three choices: PGP is stored as PGP true and BuiltInEncrypt false,
        // GnuPG as both false, and the built-in way as PGP false and BuiltInEncrypt true. The
        // first entry loads the choice and stores PGP, and the last one takes care of
        // BuiltInEncrypt.
        setBindings({
            SettingBinding{radios_[0],
                           [this](QWidget&, const Settings& st) {
                               const bool builtIn = st.get(cart::BuiltInEncrypt);
                               const bool pgp = st.get(cart::PGP);
                               // BuiltInEncrypt has precedence: if it is true, radio 2 is chosen
                               // even with PGP true. Otherwise PGP true gives radio 0 and PGP
                               // false gives radio 1, so with neither flag set GnuPG is shown.
                               radios_[builtIn ? 2 : (pgp ? 0 : 1)]->setChecked(true);
                           },
                           [this](const QWidget&, Settings& st) {
                               st.set(cart::PGP, radios_[0]->isChecked());
                           }},
            bind::text(paths[0], cart::PGPUser),
            bind::text(paths[3], cart::PGPPath),
            bind::text(paths[1], cart::PGPphpPath),
            bind::text(paths[2], cart::PGPTempPath),
            bind::text(passPhrase, cart::BuiltInEncryptPassPhrase),
            bind::checkBox(radios_[2], cart::BuiltInEncrypt),
        });
        load();
    }

    // The steps shown follow the stored way to encrypt as the window opens.
    void afterLoad() override { setMain(); }

private:
    // Shows the setup steps for the checked radio. It runs when a radio comes on and again from
    // afterLoad(), which covers a load that leaves the checked radio as it was and so sends no
    // signal.
    void setMain() {
        if (main_ == nullptr)
            return;
        const char* const texts[] = {kPgpSteps, kGnupgSteps, kBuiltInSteps};
        // The radios exclude one another, so at most one matches and the order of the search does
        // not affect the result.
        for (int i : {1, 0, 2}) {
            if (radios_[i]->isChecked()) {
                // Replaces whatever the field holds. The field has no binding, so text typed into
                // it is not stored and is gone after the next change of method.
                EditSelectAllArea::showStored(main_, QString::fromUtf8(texts[i]));
                return;
            }
        }
    }

    // Starts as null, and setMain() takes a null main_ as the sign that the window is still being
    // built.
    QRadioButton* radios_[3] = {};
    QPlainTextEdit* main_ = nullptr;
};

// ---------------------------------------------------------------------------
class ProcessPHPSetupWin final : public SettingsDialog {
public:
    // The order matters here. The tabs create the fields that hoverHelp() and bindings() refer to,
    // and addFoot() creates the buttons that hoverHelp() lists. The previews come last, when the
    // fields hold their loaded texts.
    explicit ProcessPHPSetupWin(Settings& s)
        : SettingsDialog(s, QStringLiteral("ProcessPHPSetupWin"),
                         QStringLiteral("process.php setup"), {580, 550}, true) {
        QLabel* intro = label(QStringLiteral("StaticTextx(3)"),
                              QStringLiteral("This window lets you edit text areas of the process "
                                             "email or html that are not set in other places."));
        intro->setWordWrap(true);
        body()->addWidget(intro);
        auto* tabs = new QTabWidget(this);
        tabs->setObjectName(QStringLiteral("TabPanel1"));
        body()->addWidget(tabs, 1);
        tabs->addTab(htmlTab(), QStringLiteral("HTML Setup"));
        tabs->addTab(mailTab(), QStringLiteral("Email Setup"));
        addFoot(*intro);
        setHover(hoverHelp());
        setBindings(bindings());
        load();
        // Connected after load(), so that filling the fields does not redraw the previews over and
        // over. From here on, a change to a text redraws the preview it appears in.
        connect(bodyText_, &QPlainTextEdit::textChanged, this, &ProcessPHPSetupWin::updateHtml);
        connect(linkText_, &QLineEdit::textChanged, this, &ProcessPHPSetupWin::updateHtml);
        for (QLineEdit* line : mailTexts_)
            connect(line, &QLineEdit::textChanged, this, &ProcessPHPSetupWin::updateEmail);
        // Nothing was connected while loading, so both previews are drawn once by hand to match
        // the loaded texts.
        updateHtml();
        updateEmail();
    }

private:
    // The thank-you page's texts over their preview.
    QWidget* htmlTab() {
        // Made without a parent, because the tab widget takes ownership when the page is added.
        // The texts and the preview share the height two to one.
        auto* htmlTab = new QWidget;
        auto* htmlLayout = new QVBoxLayout(htmlTab);
        QGroupBox* htmlBox =
            group(QStringLiteral("GroupBoxx(0)"), QStringLiteral("HTML Setup"), htmlTab);
        auto* hb = new QVBoxLayout(htmlBox);
        // A label breaks lines at LF, so the CR in this caption is turned into one before it is
        // shown.
        hb->addWidget(label(QStringLiteral("StaticTextx(0)"),
                            QStringLiteral("HTML Body Text \r(when using authorize.net or verisign "
                                           "this is the accepted transaction text)")
                                .replace(u'\r', u'\n'),
                            htmlBox));
        bodyText_ = area(*this, QStringLiteral("fPHPProcessBodyText"), htmlBox);
        hb->addWidget(bodyText_);
        hb->addWidget(
            label(QStringLiteral("StaticTextx(1)"),
                  QStringLiteral("HTML Body Text for failed\n(when using authorize.net or "
                                 "verisign this is the declined transaction text)"),
                  htmlBox));
        // Bound and stored like the body text, but not part of the preview, which shows the page
        // for an accepted order.
        failText_ = area(*this, QStringLiteral("fPHPProcessBodyfailText"), htmlBox);
        hb->addWidget(failText_);
        hb->addWidget(
            label(QStringLiteral("StaticTextx(2)"), QStringLiteral("HTML Link Text"), htmlBox));
        linkText_ = field(QStringLiteral("fPHPProcessBody1Text"), htmlBox);
        hb->addWidget(linkText_);
        htmlLayout->addWidget(htmlBox, 2);
        QGroupBox* htmlPreviewBox =
            group(QStringLiteral("GroupBoxx(1)"), QStringLiteral("Preview"), htmlTab);
        auto* hp = new QVBoxLayout(htmlPreviewBox);
        htmlPreview_ = new QTextEdit(htmlPreviewBox);
        htmlPreview_->setObjectName(QStringLiteral("HTMLPreview"));
        htmlPreview_->setReadOnly(true);
        hp->addWidget(htmlPreview_);
        htmlLayout->addWidget(htmlPreviewBox, 1);
        return htmlTab;
    }

    // The order mail's texts, laid out as a mail's lines, over their preview.
    QWidget* mailTab() {
        // The grid copies the shape of the mail: the fields are the texts that can be edited, and
        // the fixed labels between them, such as date and Quantity, mark where the order's values
        // go. Row 2, with four fields and three labels, sets the width of seven columns that the
        // spans in the other rows add up to.
        auto* mailTab = new QWidget;
        auto* mailLayout = new QVBoxLayout(mailTab);
        QGroupBox* mailBox =
            group(QStringLiteral("GroupBoxx(2)"), QStringLiteral("Email Setup"), mailTab);
        auto* mb = new QGridLayout(mailBox);
        // Index 0 holds the text of PHPProcess1Text, and so on up to index 6 for PHPProcess7Text.
        // The help texts, the bindings and the preview all depend on this shift by one.
        mailTexts_[0] = field(QStringLiteral("fPHPProcess1Text"), mailBox);
        mb->addWidget(mailTexts_[0], 0, 0, 1, 7);
        mailTexts_[1] = field(QStringLiteral("fPHPProcess2Text"), mailBox);
        mb->addWidget(mailTexts_[1], 1, 0, 1, 6);
        mb->addWidget(label(QStringLiteral("StaticText5"), QStringLiteral("date"), mailBox), 1, 6);
        mailTexts_[2] = field(QStringLiteral("fPHPProcess3Text"), mailBox);
        mb->addWidget(mailTexts_[2], 2, 0);
        mb->addWidget(label(QStringLiteral("StaticText2"), QStringLiteral("Name Desc"), mailBox), 2,
                      1);
        mailTexts_[3] = field(QStringLiteral("fPHPProcess4Text"), mailBox);
        mb->addWidget(mailTexts_[3], 2, 2);
        mb->addWidget(label(QStringLiteral("StaticText3"), QStringLiteral("$X"), mailBox), 2, 3);
        mailTexts_[4] = field(QStringLiteral("fPHPProcess5Text"), mailBox);
        mb->addWidget(mailTexts_[4], 2, 4);
        mb->addWidget(label(QStringLiteral("StaticText4"), QStringLiteral("Quantity"), mailBox), 2,
                      5);
        mailTexts_[5] = field(QStringLiteral("fPHPProcess6Text"), mailBox);
        mb->addWidget(mailTexts_[5], 2, 6);
        mailTexts_[6] = field(QStringLiteral("fPHPProcess7Text"), mailBox);
        mb->addWidget(mailTexts_[6], 3, 0, 1, 7);
        mailLayout->addWidget(mailBox);
        QGroupBox* mailPreviewBox =
            group(QStringLiteral("GroupBoxx(3)"), QStringLiteral("Preview"), mailTab);
        auto* mp = new QVBoxLayout(mailPreviewBox);
        emailPreview_ = new QPlainTextEdit(mailPreviewBox);
        emailPreview_->setObjectName(QStringLiteral("EmailPreview"));
        emailPreview_->setReadOnly(true);
        mp->addWidget(emailPreview_);
        mailLayout->addWidget(mailPreviewBox, 1);
        return mailTab;
    }

    // The help line beside the buttons, in the intro's smaller type.
    void addFoot(QLabel& intro) {
        // The introduction was made earlier in its normal type and is shrunk here along with the
        // help line. Both get the same font, 0.85 of the help line's own, so they match.
        QLabel* help = makeHelpLine(QStringLiteral("msgText"),
                                    QStringLiteral("This gives details about the items above. Just "
                                                   "move your mouse over each item for more "
                                                   "details."));
        QFont small = widgets::scaledFont(help->font(), 0.85);
        help->setFont(small);
        intro.setFont(small);
        addButtons(QStringLiteral("SaveButton1"), QStringLiteral("CancelButton1"), false, help);
    }

    // Must be called after both tabs and addFoot(), since it copies the pointers of the fields and
    // buttons as they are at that moment.
    QList<HoverHelp> hoverHelp() const {
        // Listed in the order of mailTexts_, because the loop below pairs the two by index.
        const char* const mailHelp[7] = {
            "This is the line leading into the order on the email.",
            "The text before the date the order was submitted.",
            "The order line product text.",
            "The order line cost text.",
            "The order line with text.",
            "The order line ordered text.",
            "The user comments text intro",
        };
        QList<HoverHelp> rows = {
            {bodyText_,
             QStringLiteral("The body of html text on the received order page. At the end you can "
                            "click here."),
             {}},
        };
        for (int i = 0; i < 7; ++i)
            rows.append({mailTexts_[i], QString::fromUtf8(mailHelp[i]), {}});
        // The buttons are added with empty texts, so this dialog supplies no help wording of its
        // own for them.
        rows.append({saveButton(), {}, {}});
        rows.append({cancelButton(), {}, {}});
        return rows;
    }

    QList<SettingBinding> bindings() const {
        // The seven keys in the order of mailTexts_: the loop ties field i to entry i, so the
        // first field goes to PHPProcess1Text and the last to PHPProcess7Text.
        const settings::Key<QString> texts[] = {cart::PHPProcess1Text, cart::PHPProcess2Text,
                                                cart::PHPProcess3Text, cart::PHPProcess4Text,
                                                cart::PHPProcess5Text, cart::PHPProcess6Text,
                                                cart::PHPProcess7Text};
        QList<SettingBinding> rows;
        for (int i = 0; i < 7; ++i)
            rows.append(bind::text(mailTexts_[i], texts[i]));
        rows.append(bind::text(bodyText_, cart::PHPProcessBodyText));
        rows.append(bind::text(failText_, cart::PHPProcessBodyfailText));
        rows.append(bind::text(linkText_, cart::PHPProcessBody1Text));
        return rows;
    }

    // Rebuilds the whole preview from the fields as they are now, saved or not. The body is put in
    // black and the link text in blue directly after it. Both are inserted as plain text, so html
    // tags typed by the user show as typed.
    void updateHtml() {
        htmlPreview_->clear();
        // Taken after clear(), so it stands at the start of an empty document. It moves along with
        // what it inserts, and that is what places the link text behind the body.
        QTextCursor cursor = htmlPreview_->textCursor();
        QTextCharFormat format;
        format.setForeground(QColor(0, 0, 0));
        // stored() gives the text with CR breaks, the form kept in the settings, so they are
        // turned into LF for display.
        cursor.insertText(EditSelectAllArea::stored(bodyText_).replace(u'\r', u'\n'), format);
        format.setForeground(QColor(0, 0, 255));
        cursor.insertText(linkText_->text(), format);
    }
    // Gives emailPreview() the seven texts from the fields, so edits show before they are saved.
    // The rest of what it uses comes from settings_.
    void updateEmail() {
        // Has eight places for seven texts so that text n stands at index n. Index 0 stays empty,
        // and the field for text n is mailTexts_[n - 1].
        std::array<QString, 8> texts;
        for (int i = 1; i <= 7; ++i)
            texts[i] = mailTexts_[i - 1]->text();
        // Today's date stands for the order's date, written in the short form of the system's
        // locale.
        const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
        emailPreview_->setPlainText(
            site::scripts::emailPreview(settings_, texts, date).replace(u'\r', u'\n'));
    }

    // The fields are created by htmlTab() and mailTab() and are null before that. Their parents in
    // the window own them.
    QPlainTextEdit* bodyText_ = nullptr;
    QPlainTextEdit* failText_ = nullptr;
    QLineEdit* linkText_ = nullptr;
    // The mail's seven texts, in the order of its lines.
    std::array<QLineEdit*, 7> mailTexts_{};
    QTextEdit* htmlPreview_ = nullptr;
    QPlainTextEdit* emailPreview_ = nullptr;
};

// Each dialog is made by its window name.
const OrderMethodDialog kPHPEmail{"PHPEmail",
                                  [](Settings& s, widgets::WindowOpener& opener) -> QWidget* {
                                      return new PHPEmailWin(s, opener);
                                  }};
// The ASP and PHP email dialogs are the two whose functions take the opener as well, because they
// pass it on for opening another dialog. The others need just the settings.
const OrderMethodDialog kASPEmail{"ASPEmail",
                                  [](Settings& s, widgets::WindowOpener& opener) -> QWidget* {
                                      return new ASPEmailWin(s, opener);
                                  }};
// The name has to be exactly the one that ASPEmailWin asks the opener for. With a different
// spelling here the two would no longer refer to the same window.
const OrderMethodDialog kEmailMsgWin{"emailMsgWin",
                                     [](Settings& s) -> QWidget* { return new EmailMsgWin(s); }};
const OrderMethodDialog kFormMailWin{"formMailWin",
                                     [](Settings& s) -> QWidget* { return new FormMailWin(s); }};
// The name matches the one the class passes to SettingsDialog, as it does for the other dialogs
// here, so a rename has to be made in both places.
const OrderMethodDialog kPHPprint{"PHPprint",
                                  [](Settings& s) -> QWidget* { return new PHPprintWin(s); }};
const OrderMethodDialog kPHPSecureMailWin{
    "PHPSecureMailWin", [](Settings& s) -> QWidget* { return new PHPSecureMailWin(s); }};
// The function is declared to return QWidget*, so code that uses the constant sees a plain widget
// and does not depend on the class.
const OrderMethodDialog kProcessPHPSetupWin{
    "ProcessPHPSetupWin", [](Settings& s) -> QWidget* { return new ProcessPHPSetupWin(s); }};

} // namespace

} // namespace merxly::ui::ordermethods
