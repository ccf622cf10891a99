/*
 * Drives each order method dialog as a user would and checks what reaches the settings, the
 * message list and the other windows. The fixture owns one Settings object holding the factory
 * values and one opener that builds dialogs by name on top of it. A test sets values, opens a
 * dialog so that it loads them, changes controls by object name, then saves or cancels and reads
 * the settings back. Values meant to be loaded must therefore be set before the dialog opens.
 * Questions a dialog asks are answered from a queue filled beforehand, and a closed dialog counts
 * as gone only once its pending deletion has been run.
 */
#include "ui/ordermethods/order_method_dialogs.h"
#include "ui/ordermethods/settings_dialog.h"
#include "ui/ordermethods/simple_gateway_dialog.h"

#include "settings/order_methods.h"

#include "settings/factory_defaults.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/echo.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "site/scripts/email_preview.h"
#include "site/scripts/paypal_links.h"
#include "support/temp_home.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/window_opener.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <optional>

namespace merxly::ui::ordermethods {
namespace {

using settings::Settings;
namespace prefs = settings::keys::prefs;
namespace cart = settings::keys::shoppingcart;

// Opens the dialogs the way the application does, one instance per name.
class Opener final : public widgets::WindowOpener {
public:
    explicit Opener(Settings& s) : settings_(s) {}
    ~Opener() override {
        // Windows that deleted themselves on closing have left a null QPointer here, and deleting
        // null does nothing, so only the ones still alive are destroyed.
        for (auto& w : windows_)
            delete w.data();
    }
    bool canOpen(const QString& name) const override {
        return orderMethodDialogNames().contains(name);
    }
    // Records the request first, then reuses the live window of that name or builds a new one. A
    // window that has been destroyed nulls its slot, so the next call builds afresh from the
    // current settings. A name for which no dialog is made gives null and shows nothing.
    QWidget* open(const QString& name) override {
        opened.append(name);
        // This is a reference into the hash, and the subscript inserts a null entry for a new
        // name. Nothing may add another entry until the function returns, since growing the hash
        // would leave the reference dangling.
        QPointer<QWidget>& slot = windows_[name];
        if (!slot)
            slot = makeOrderMethodDialog(name, settings_, *this);
        if (slot)
            slot->show();
        return slot;
    }
    // Every name asked for, in order, including repeats that only bring back a window already
    // open.
    QStringList opened;

private:
    Settings& settings_;
    // Weak pointers, because a dialog may be deleted by its own closing while its entry stays in
    // the hash.
    QHash<QString, QPointer<QWidget>> windows_;
};

// A dialog built as the order methods build theirs: one login field, made
// once, that its binding, its Save check and its hover row take, and a box
// whose enabling row takes it. Any of the four rows may be handed another
// control instead (one of another window, or none yet).
class LoginDialog final : public SettingsDialog {
public:
    using Control = std::optional<QLineEdit*>; // none: the login field
    // An empty optional and a null pointer mean different things: the first falls back to the
    // login field, the second is passed on as a control that does not exist.
    struct Controls {
        Control bound, checked, hovered, enabled;
    };
    // The controls are created before the rows that take them, and load() comes last because it
    // fills the controls through the bindings. With phpto set to "merchant", the field reads
    // "merchant" as soon as the constructor returns.
    LoginDialog(Settings& s, const Controls& c)
        : SettingsDialog(s, QStringLiteral("LoginWin"), QStringLiteral("Login"), {300, 200}) {
        QLineEdit* login = field(QStringLiteral("LoginField"));
        body()->addWidget(login);
        QCheckBox* box = checkBox(QStringLiteral("LoginBox"), QStringLiteral("Log in"));
        body()->addWidget(box);
        addButtons();
        // value_or falls back only for an empty optional. A Control holding nullptr yields nullptr
        // here, which is how the case of a binding made before its control gets through.
        setBindings({widgets::bind::text(c.bound.value_or(login), prefs::phpto)});
        setChecks({emptyCheck(c.checked.value_or(login), QStringLiteral("Enter a login"))});
        setHover({{c.hovered.value_or(login), QStringLiteral("The login"), {}}});
        setEnabling(box, {c.enabled.value_or(login)});
        load();
    }
};

// Gives each test its own settings and opener on top of the temporary home, with short helpers to
// reach controls by object name.
class OrderMethodDialogsTest : public test::TempHomeTest {
protected:
    // The factory values are applied before any dialog can open, so a test states only the
    // settings in which it differs from them.
    OrderMethodDialogsTest() : opener(settings) { settings::applyFactoryDefaults(settings); }

    // The cast is unchecked, so the name must belong to a dialog derived from SettingsDialog. A
    // null window is reported by name, but the expectation does not stop the function.
    SettingsDialog& open(const QString& name) {
        QWidget* w = opener.open(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return *static_cast<SettingsDialog*>(w);
    }
    // Searches the whole tree below the dialog and matches both type and object name, so a control
    // of the wrong class is reported as missing too. The failure does not end the test and the
    // caller receives null.
    template <typename T = QWidget> T* get(SettingsDialog& w, const char* name) {
        T* found = w.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // setText works on a disabled field as well, which some tests use to check that its text is
    // still stored. It emits textChanged but not textEdited.
    void type(SettingsDialog& w, const char* name, const QString& text) {
        get<QLineEdit>(w, name)->setText(text);
    }
    // Taking QAbstractButton lets the same helper set check boxes and radio buttons.
    void tick(SettingsDialog& w, const char* name, bool on) {
        get<QAbstractButton>(w, name)->setChecked(on);
    }
    // deleteLater() only posts an event, and no event loop runs between the lines of a test, so
    // the pending deletions are delivered here. After that either a null pointer or a hidden
    // window counts as closed. Callers need a QPointer, since a plain pointer could not show that
    // the dialog is gone.
    bool closed(const QPointer<SettingsDialog>& w) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return w.isNull() || !w->isVisible();
    }
    // Supplies what the shared To, From and Subject checks ask for, so that a test reaches the
    // checks of its own method. The subject is one space because an empty one is refused while a
    // space is accepted.
    void fillGroup() {
        settings.set(prefs::phpto, QStringLiteral("to@shop.test"));
        settings.set(prefs::phpfrom, QStringLiteral("from@shop.test"));
        settings.set(prefs::phpsubject, QStringLiteral(" "));
    }

    // Must stay declared before the opener: members are destroyed in reverse order, so the opener
    // deletes its windows while the settings they refer to still exist.
    Settings settings;
    Opener opener;
};

// A row handed a control that is not the dialog's (one of another window,
// or one not made yet) in any of the places a dialog takes its controls
// stops the dialog as it opens, naming the control, so its first test fails.
TEST_F(OrderMethodDialogsTest, ARowWithAControlOutsideTheDialogStopsItAsItOpens) {
    // In this style the death test starts the test program again and runs this test up to the
    // dying statement, instead of continuing in a fork of a process that may hold threads. What
    // precedes the statement therefore runs again in each child.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    settings.set(prefs::phpto, QStringLiteral("merchant"));
    {
        // With all four controls left empty the dialog opens, loads and passes its checks, so the
        // deaths below can come only from the control that was swapped.
        LoginDialog own(settings, {});
        EXPECT_EQ(own.findChild<QLineEdit*>(QStringLiteral("LoginField"))->text(), "merchant");
        EXPECT_TRUE(own.failingCheck().isEmpty());
    }
    // Owns the stray field as its child, so the field is a real, live control whose only
    // difference is that it sits in another window.
    QWidget other;
    auto* stray = new QLineEdit(&other);
    stray->setObjectName(QStringLiteral("LogniField"));
    const struct {
        const char* place;
        LoginDialog::Controls controls;
        // A regular expression matched against what the dying process prints: the dialog's name
        // must come first and the offending control's after it. A null control has no name, so "no
        // control" is expected instead.
        const char* named;
    } cases[] = {
        {"binding", {stray, {}, {}, {}}, "LoginWin.*LogniField"},
        {"Save check", {{}, stray, {}, {}}, "LoginWin.*LogniField"},
        {"hover row", {{}, {}, stray, {}}, "LoginWin.*LogniField"},
        {"enabling row", {{}, {}, {}, stray}, "LoginWin.*LogniField"},
        {"binding made before its control", {nullptr, {}, {}, {}}, "LoginWin.*no control"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.place);
        // The statement runs in a child process that ends by dying, where the fixture's own
        // cleanup does not run. The home is therefore removed first, before the constructor that
        // is expected to stop the process.
        EXPECT_DEATH(
            {
                removeHome();
                LoginDialog outside(settings, c.controls);
            },
            c.named);
    }
}

TEST_F(OrderMethodDialogsTest, EveryDialogOpensOnceWithItsTitleAndCloses) {
    const struct {
        const char* name;
        // Compared exactly, so the leading space of the PayPal titles and the trailing one of the
        // Google title count.
        const char* title;
    } rows[] = {
        {"PHPEmail", "PHP Email"},
        {"ASPEmail", "ASP Email"},
        {"emailMsgWin", "Client Email Setup"},
        {"PHPSecureMailWin", "Configure Secure PHP email"},
        {"ProcessPHPSetupWin", "process.php setup"},
        {"PHPprint", "PHP print"},
        {"formMailWin", "Form Mail Setup"},
        {"authWin", "Authorize.net Processing"},
        {"PayPalProWin", " PayPal Site Configuration"},
        {"GoogleWin", "Configure Google Checkout "},
        {"VeriWin", "Verisign Processing"},
        {"PayPal", " PayPal Site Configuration"},
        {"TwoCheckoutWin", "2Checkout Processing"},
        {"echoWin", "Echo Processing"},
    };
    // Keyed by name so that the second loop can run over the registered dialogs and look up a
    // title only where one is listed.
    QMap<QString, QString> titles;
    for (const auto& row : rows) {
        // Catches a listed dialog that is no longer registered; the loop below visits registered
        // names only and would not miss it.
        EXPECT_TRUE(orderMethodDialogNames().contains(QString::fromUtf8(row.name))) << row.name;
        titles.insert(QString::fromUtf8(row.name), QString::fromUtf8(row.title));
    }
    // A dialog registered beside a new method's code opens and closes as
    // these do; its title is its own test's.
    for (const QString& name : orderMethodDialogNames()) {
        QPointer<SettingsDialog> w = &open(name);
        if (titles.contains(name)) {
            EXPECT_EQ(w->windowTitle(), titles.value(name));
        }
        EXPECT_EQ(w->objectName(), name);
        // Only dialogs with a To field are edited, so the loop covers closing with unsaved changes
        // as well as closing untouched. The queued Yes is there for the question about those
        // changes.
        if (auto* to = w->findChild<QLineEdit*>("ToField")) {
            to->setText("edited");
            ui.queueAnswer(platform::UserInteraction::Answer::Yes);
        }
        EXPECT_EQ(opener.open(name), w.data()) << qPrintable(name); // one instance, edits kept
        // Both PayPal windows name the button CancelButton and the others CancelButton1. A newly
        // registered dialog has to follow the same pattern to pass.
        const auto cancelName = name.startsWith(u"PayPal") ? "CancelButton" : "CancelButton1";
        get<QPushButton>(*w, cancelName)->click();
        EXPECT_TRUE(closed(w)) << qPrintable(name);
    }
}

// Each row fails one check further along than the one before: To empty, then From empty, then
// Subject empty, then a From without "@". In the third row From is still empty, but the ticked
// client box lifts that check, so Subject is the one to fail. The To address "x" gets through to
// the later checks although it has no "@".
TEST_F(OrderMethodDialogsTest, PhpEmailGroupChecksInOrderAndStoresNothingOnFailure) {
    const QString cr = QStringLiteral("\r");
    const struct {
        const char *to, *from, *subject;
        bool fromClient;
        const char* focus;
        QString message;
    } rows[] = {
        {"", "", "", false, "ToField", "Please enter a To address"},
        {"x", "", "", false, "FromField", "Please enter a From address"},
        {"x", "", "", true, "SubjectField",
         "Please the subject for the email" + cr +
             "if you don't want a subject put a space in the subject field"},
        {"x", "no-at", " ", false, "FromField",
         "Please enter a valid email address" + cr + "This is the from address in the email."},
    };
    // These five windows share the mail fields and their checks, so all rows run against each of
    // them.
    for (const char* dialog : {"PHPEmail", "authWin", "TwoCheckoutWin", "echoWin", "VeriWin"}) {
        for (const auto& row : rows) {
            ui.clear();
            // A full copy, compared after the refused Save, so a single value stored too early in
            // any setting fails the test.
            const Settings before = settings;
            QPointer<SettingsDialog> w = &open(QString::fromUtf8(dialog));
            w->show();
            type(*w, "ToField", QString::fromUtf8(row.to));
            type(*w, "FromField", QString::fromUtf8(row.from));
            type(*w, "SubjectField", QString::fromUtf8(row.subject));
            tick(*w, "FromClientBox", row.fromClient);
            EXPECT_FALSE(w->save()) << dialog;
            EXPECT_EQ(ui.messages(), QStringList{row.message}) << dialog << " " << row.focus;
            EXPECT_EQ(w->failingCheck(), QString::fromUtf8(row.focus)) << dialog;
            EXPECT_TRUE(settings == before) << dialog;
            w->cancel();
            // Called for its effect rather than its answer: a dialog waiting to be deleted is gone
            // before the next row opens the same name, and that row starts with a fresh one.
            closed(w);
        }
    }
}

TEST_F(OrderMethodDialogsTest, PhpEmailRoundTripAndRefreshPage) {
    fillGroup();
    settings.set(prefs::PHPrefresh, QStringLiteral("../thanks.html"));
    settings.set(cart::FromClient, true);
    settings.set(cart::emailasattachment, true);
    QPointer<SettingsDialog> w = &open("PHPEmail");
    EXPECT_TRUE(get<QCheckBox>(*w, "RefreshBox")->isChecked());
    EXPECT_EQ(get<QLineEdit>(*w, "RefreshField")->text(), "../thanks.html");
    // The client's own address is used as sender while FromClient is set, so the field is
    // disabled, and an empty From is accepted further down.
    EXPECT_FALSE(get<QLineEdit>(*w, "FromField")->isEnabled());
    EXPECT_FALSE(get<QPushButton>(*w, "PushButton1")->isEnabled());
    tick(*w, "PHPSecureBox", true);
    EXPECT_TRUE(get<QPushButton>(*w, "PushButton1")->isEnabled());
    type(*w, "FromField", QString());
    // Unticking the box must store an empty refresh page even though the page was loaded into the
    // field.
    tick(*w, "RefreshBox", false);
    type(*w, "SubjectField", QStringLiteral("  Order  "));
    // Changed behind the open dialog, which has already loaded its values. Save has to write false
    // over it, which shows that the setting is stored from the dialog and not left alone.
    settings.set(prefs::phpshow, true);
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(prefs::phpfrom), "");
    // The spaces around the subject are kept, because a subject made of spaces has a meaning of
    // its own.
    EXPECT_EQ(settings.get(prefs::phpsubject), "  Order  ");
    EXPECT_EQ(settings.get(prefs::PHPrefresh), "");
    EXPECT_TRUE(settings.get(cart::PHPSecure));
    EXPECT_FALSE(settings.get(prefs::phpshow));
    EXPECT_TRUE(closed(w));
}

TEST_F(OrderMethodDialogsTest, GroupButtonsOpenTheirWindows) {
    fillGroup();
    // Needed for the second click: PushButton1 may be disabled without it, and click() on a
    // disabled button does nothing.
    settings.set(cart::PHPSecure, true);
    SettingsDialog& w = open("authWin");
    get<QPushButton>(w, "ClientEmailButton")->click();
    get<QPushButton>(w, "PushButton1")->click();
    get<QPushButton>(w, "PushButton2")->click();
    // The first entry is authWin itself, opened by the test, so the comparison starts after it.
    EXPECT_EQ(opener.opened.mid(1),
              (QStringList{"emailMsgWin", "PHPSecureMailWin", "ProcessPHPSetupWin"}));
}

// The box says the opposite of its setting: AuthorizeNetCurl true opens it unticked with the path
// field enabled, and ticking it stores false and disables the field.
TEST_F(OrderMethodDialogsTest, AuthorizeNetLoginCheckAndInvertedCurlBox) {
    fillGroup();
    settings.set(cart::AuthorizeNetCurl, true);
    QPointer<SettingsDialog> w = &open("authWin");
    EXPECT_FALSE(get<QCheckBox>(*w, "BuiltinCurlBox")->isChecked());
    EXPECT_TRUE(get<QLineEdit>(*w, "CURLField")->isEnabled());
    EXPECT_FALSE(w->save());
    // fillGroup() has satisfied the mail checks, so the empty login is the only thing left to
    // complain about.
    EXPECT_EQ(ui.messages(), QStringList{"Please enter you login"});
    // One space counts as filled in and is stored as it stands, without trimming.
    type(*w, "fauthLogin", QStringLiteral(" "));
    type(*w, "fauthPassword", QStringLiteral("k3y"));
    tick(*w, "BuiltinCurlBox", true);
    EXPECT_FALSE(get<QLineEdit>(*w, "CURLField")->isEnabled());
    // The field is disabled by now, yet its text is still written on Save, so the path is not lost
    // while the box is ticked.
    type(*w, "CURLField", QStringLiteral("/opt/curl"));
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(cart::authLogin), " ");
    EXPECT_EQ(settings.get(cart::authPassword), "k3y");
    EXPECT_FALSE(settings.get(cart::AuthorizeNetCurl));
    EXPECT_EQ(settings.get(cart::CURLPath), "/opt/curl");
}

TEST_F(OrderMethodDialogsTest, TwoCheckoutStoresItsOwnSettingsWithItsOwnPassword) {
    fillGroup();
    QPointer<SettingsDialog> w = &open("TwoCheckoutWin");
    type(*w, "fauthLogin", QStringLiteral("2co-login"));
    type(*w, "fauthPassword", QStringLiteral("2co-pass"));
    type(*w, "fauthDesc", QStringLiteral("desc"));
    type(*w, "fauthCustID", QStringLiteral("cust"));
    type(*w, "fauthInVoice", QStringLiteral("inv"));
    tick(*w, "fAuthdebug", true);
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(cart::check2Login), "2co-login");
    EXPECT_EQ(settings.get(cart::check2Password), "2co-pass");
    EXPECT_EQ(settings.get(cart::check2Desc), "desc");
    EXPECT_EQ(settings.get(cart::check2CustID), "cust");
    EXPECT_EQ(settings.get(cart::check2InVoice), "inv");
    EXPECT_TRUE(settings.get(cart::check2debug));
    EXPECT_FALSE(settings.get(cart::check2Curl)); // the factory value opens the box ticked
    // The control names fauthLogin and fauthPassword are used in the Authorize.net window too.
    // These two lines prove that the values typed here did not land in that method's settings.
    EXPECT_EQ(settings.get(cart::authLogin), "");
    EXPECT_EQ(settings.get(cart::authPassword), "");
}

// A simple gateway's window is made from its settings' list: each control
// named after its setting and bound to it alone, a secret one hiding its
// characters, a required one refusing Save while empty.
TEST_F(OrderMethodDialogsTest, SimpleGatewayWindowIsMadeFromItsSettings) {
    // The two flags of a row are secret and required, and both are off when left out. A row's
    // setting decides the rest: a text setting gets a line edit, a boolean one a check box, and
    // the object name is "f" followed by the setting's name, as in fcheck2Login.
    const SimpleGatewayForm form{"MadeUpWin",
                                 QStringLiteral("Made-up Pay"),
                                 {560, 520},
                                 QStringLiteral("A gateway made up for this test."),
                                 {{cart::check2Login, QStringLiteral("Login:"), false, true},
                                  {cart::check2Password, QStringLiteral("Key*:"), true, true},
                                  {cart::check2Desc, QStringLiteral("Description:")},
                                  {cart::check2debug, QStringLiteral("Use Debug mode")}}};
    fillGroup();
    settings.set(cart::check2Login, QStringLiteral("shop"));
    settings.set(cart::check2debug, true);
    // Made directly because the name is not a registered one. The opener is only handed over for
    // the buttons and does not track this window, so the test deletes it itself at the end.
    QPointer<SettingsDialog> w = makeSimpleGatewayWin(settings, opener, form);
    EXPECT_EQ(w->objectName(), "MadeUpWin");
    EXPECT_EQ(w->windowTitle(), "Made-up Pay");
    EXPECT_EQ(get<QLineEdit>(*w, "fcheck2Login")->text(), "shop");
    EXPECT_EQ(get<QLineEdit>(*w, "fcheck2Password")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(get<QLineEdit>(*w, "fcheck2Desc")->echoMode(), QLineEdit::Normal);
    EXPECT_TRUE(get<QCheckBox>(*w, "fcheck2debug")->isChecked());
    QStringList bound;
    for (const widgets::SettingBinding& binding : w->bindings()) {
        // The window carries bindings of other controls besides, so only those made from the form
        // are collected. Comparing the list in order also shows that each setting is bound once.
        if (binding.control->objectName().startsWith(u"fcheck2"))
            bound.append(binding.control->objectName());
    }
    EXPECT_EQ(bound,
              (QStringList{"fcheck2Login", "fcheck2Password", "fcheck2Desc", "fcheck2debug"}));

    // All rows use the same window, which stays open while Save is refused, so the row that stores
    // has to be the last. The message is built from the label without its marks: "Key*:" gives
    // "Please enter the Key".
    const struct {
        const char* login;
        const char* key;
        const char* failing; // empty: Save stores
        const char* message;
    } cases[] = {
        {"", "k", "fcheck2Login", "Please enter the Login"},
        {"new-login", "", "fcheck2Password", "Please enter the Key"},
        {"new-login", "k3y", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        ui.clear();
        type(*w, "fcheck2Login", QString::fromUtf8(c.login));
        type(*w, "fcheck2Password", QString::fromUtf8(c.key));
        type(*w, "fcheck2Desc", QStringLiteral("desc"));
        if (*c.failing) {
            EXPECT_FALSE(w->save());
            EXPECT_EQ(w->failingCheck(), QString::fromUtf8(c.failing));
            EXPECT_EQ(ui.messages(), QStringList{QString::fromUtf8(c.message)});
            // The login was retyped and the description filled in, yet the old value and the empty
            // one remain: a failed required field stores none of the form.
            EXPECT_EQ(settings.get(cart::check2Login), "shop");
            EXPECT_EQ(settings.get(cart::check2Desc), "");
            continue;
        }
        ASSERT_TRUE(w->save());
        EXPECT_EQ(settings.get(cart::check2Login), "new-login");
        EXPECT_EQ(settings.get(cart::check2Password), "k3y");
        EXPECT_EQ(settings.get(cart::check2Desc), "desc");
    }
    // Does nothing if the successful Save has already destroyed the window, since the QPointer is
    // null then.
    delete w.data();
}

TEST_F(OrderMethodDialogsTest, EchoStoresThenRefusesAnEmptyId) {
    fillGroup();
    QPointer<SettingsDialog> w = &open("echoWin");
    type(*w, "fECHOpin", QStringLiteral("1234"));
    // The return value is left out on purpose of the expectations. Unlike the mail checks, the id
    // check follows the storing: the PIN is already in the settings when the message appears, and
    // the window stays open for the id.
    w->save();
    EXPECT_EQ(ui.messages(), QStringList{"Please enter you ECHO id"});
    EXPECT_EQ(settings.get(cart::EchOpin), "1234");
    EXPECT_FALSE(closed(w));
    type(*w, "fECHOid", QStringLiteral("E1"));
    EXPECT_TRUE(w->save());
    EXPECT_TRUE(closed(w));
    EXPECT_EQ(settings.get(cart::ECHOid), "E1");
}

TEST_F(OrderMethodDialogsTest, VerisignRoundTrip) {
    fillGroup();
    settings.set(cart::VerPro, false);
    settings.set(cart::VeriPort, QStringLiteral("443"));
    QPointer<SettingsDialog> w = &open("VeriWin");
    // VerPro is one setting shown as two radio buttons: false selects fVerLink, true selects
    // fVerPro. Checking the second unchecks the first.
    EXPECT_TRUE(get<QRadioButton>(*w, "fVerLink")->isChecked());
    EXPECT_EQ(get<QLineEdit>(*w, "fVeriPort")->text(), "443");
    EXPECT_EQ(get<QLineEdit>(*w, "RefreshField")->text(), "");
    get<QRadioButton>(*w, "fVerPro")->setChecked(true);
    type(*w, "fVeriPass", QStringLiteral("pw"));
    ASSERT_TRUE(w->save());
    EXPECT_TRUE(settings.get(cart::VerPro));
    EXPECT_EQ(settings.get(cart::VeriPass), "pw");
}

// Two settings show through differently shaped controls: aspShow false selects RadioButton2, and
// aspFormat is the index of the entry chosen in FormatPop.
TEST_F(OrderMethodDialogsTest, AspChecksAndRefreshPageOpensTicked) {
    settings.set(prefs::ASPRefresh, QStringLiteral("http://shop.test/"));
    settings.set(prefs::aspShow, false);
    settings.set(prefs::aspFormat, 1);
    QPointer<SettingsDialog> w = &open("ASPEmail");
    EXPECT_TRUE(get<QCheckBox>(*w, "RefreshBox")->isChecked());
    EXPECT_TRUE(get<QLineEdit>(*w, "RefreshField")->isEnabled());
    EXPECT_TRUE(get<QRadioButton>(*w, "RadioButton2")->isChecked());
    EXPECT_EQ(get<QComboBox>(*w, "FormatPop")->currentIndex(), 1);
    // Both addresses lack an "@", and the To address is reported first. Once it is "a@b" the check
    // moves on to From. An address as short as "a@b" is enough, without a dot.
    type(*w, "ToField", QStringLiteral("no-at"));
    type(*w, "FromField", QStringLiteral("also-no-at"));
    type(*w, "SubjectField", QStringLiteral("s"));
    EXPECT_FALSE(w->save());
    EXPECT_EQ(ui.messages().last(), QStringLiteral("Please enter a valid email address\rThis is "
                                                   "the address where the email will be sent to"));
    type(*w, "ToField", QStringLiteral("a@b"));
    EXPECT_FALSE(w->save());
    EXPECT_EQ(w->failingCheck(), "FromField");
    type(*w, "FromField", QStringLiteral("c@d"));
    tick(*w, "RefreshBox", false);
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(prefs::ASPRefresh), "");
    EXPECT_EQ(settings.get(prefs::aspTo), "a@b");
    EXPECT_FALSE(settings.get(prefs::aspShow));
    EXPECT_EQ(settings.get(prefs::aspFormat), 1);
}

TEST_F(OrderMethodDialogsTest, ClientMessageKeepsLineBreaksAndClosesOnCtrlW) {
    // Settings separate lines with a carriage return while the edit control uses a line feed, so
    // the text is converted on loading and again on saving. The header must come back unchanged,
    // its trailing space included.
    settings.set(prefs::ClientEmailHeader, QStringLiteral("Head\rline 2 "));
    QPointer<SettingsDialog> w = &open("emailMsgWin");
    EXPECT_FALSE(get<QWidget>(*w, "AboveField")->isEnabled());
    tick(*w, "ClientEmailBox", true);
    EXPECT_TRUE(get<QWidget>(*w, "StaticTextx(1)")->isEnabled());
    get<QPlainTextEdit>(*w, "BelowField")->setPlainText(QStringLiteral("Foot\nend"));
    // A plain W is typing and must not close the window; the same key with Ctrl does, even with
    // Shift held.
    QTest::keyClick(w.data(), Qt::Key_W);
    EXPECT_FALSE(closed(w));
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    QTest::keyClick(w.data(), Qt::Key_W, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(closed(w));
    EXPECT_FALSE(settings.get(prefs::ClientEmail));
    // The first window was closed without saving, so this one loads the old values and both
    // changes have to be made again.
    w = &open("emailMsgWin");
    tick(*w, "ClientEmailBox", true);
    get<QPlainTextEdit>(*w, "BelowField")->setPlainText(QStringLiteral("Foot\nend"));
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(prefs::ClientEmailHeader), "Head\rline 2 ");
    EXPECT_EQ(settings.get(prefs::ClientEmailFooter), "Foot\rend");
    EXPECT_TRUE(settings.get(prefs::ClientEmail));
}

TEST_F(OrderMethodDialogsTest, FormMailRoundTripAsTyped) {
    QPointer<SettingsDialog> w = &open("formMailWin");
    EXPECT_EQ(get<QLineEdit>(*w, "FormToValue")->text(), "recipient");
    // An empty address is accepted here, and the spaces around the field name below are stored as
    // typed.
    type(*w, "formURL", QString());
    type(*w, "FormFromValue", QStringLiteral(" e mail "));
    tick(*w, "PayPal2Box", true);
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(cart::FormMailURL), "");
    EXPECT_EQ(settings.get(cart::FormMailFromValue), " e mail ");
    EXPECT_TRUE(settings.get(cart::PayPal2));
}

// Cancel withdraws PHP Print: the options window's choice is None afterwards,
// whichever method was chosen there.
TEST_F(OrderMethodDialogsTest, PhpPrintCancelAlwaysLeavesNoneChosen) {
    // Stands in for the options window. It is handed to nobody, so the object names given to its
    // buttons are what the dialog has to recognise them by. The shared parent makes the three
    // buttons exclusive, so checking one unchecks the others.
    QWidget options;
    auto* print = new QRadioButton(&options);
    print->setObjectName("oRadioPHPPrint");
    auto* paypal = new QRadioButton(&options);
    paypal->setObjectName("oRadioPayPal");
    auto* none = new QRadioButton(&options);
    none->setObjectName("oRadioNone");
    const struct {
        QRadioButton* chosen;
        QRadioButton* after;
    } rows[] = {{print, none}, {paypal, none}};
    for (const auto& row : rows) {
        row.chosen->setChecked(true);
        QPointer<SettingsDialog> w = &open("PHPprint");
        // On the second round this also shows that the choice made and cancelled in the first
        // round was not kept.
        EXPECT_TRUE(get<QRadioButton>(*w, "RadioButton2")->isChecked());
        get<QRadioButton>(*w, "RadioButton1")->setChecked(true);
        ui.queueAnswer(platform::UserInteraction::Answer::Yes);
        get<QPushButton>(*w, "CancelButton1")->click();
        EXPECT_TRUE(closed(w));
        EXPECT_TRUE(row.after->isChecked());
        EXPECT_FALSE(settings.get(prefs::phpPrint_Unix));
    }
    QPointer<SettingsDialog> w = &open("PHPprint");
    get<QRadioButton>(*w, "RadioButton1")->setChecked(true);
    ASSERT_TRUE(w->save());
    EXPECT_TRUE(settings.get(prefs::phpPrint_Unix));
}

// The built-in method takes any pass phrase, an empty one too: the order
// script then runs with no key and the mail still goes out.
TEST_F(OrderMethodDialogsTest, SecureMailMethodsAndAnEmptyPassPhrase) {
    // Both methods are switched on to see which one wins: the dialog opens on RadioX(2), the
    // built-in one, and Save then turns PGP off.
    settings.set(cart::BuiltInEncrypt, true);
    settings.set(cart::PGP, true);
    settings.set(cart::BuiltInEncryptPassPhrase, QStringLiteral("old"));
    QPointer<SettingsDialog> w = &open("PHPSecureMailWin");
    EXPECT_TRUE(get<QRadioButton>(*w, "RadioX(2)")->isChecked());
    EXPECT_TRUE(get<QPlainTextEdit>(*w, "MainField")->toPlainText().startsWith("////"));
    EXPECT_TRUE(get<QPlainTextEdit>(*w, "MainField")->toPlainText().contains("Built in Setup"));
    type(*w, "EditPass", QString());
    ASSERT_TRUE(w->save());
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(settings.get(cart::BuiltInEncryptPassPhrase), "");
    w = &open("PHPSecureMailWin");
    type(*w, "EditPass", QStringLiteral("secret"));
    ASSERT_TRUE(w->save());
    EXPECT_FALSE(settings.get(cart::PGP));
    EXPECT_TRUE(settings.get(cart::BuiltInEncrypt));
    EXPECT_EQ(settings.get(cart::BuiltInEncryptPassPhrase), "secret");
    w = &open("PHPSecureMailWin");
    // Changing to the other method clears BuiltInEncrypt but keeps the pass phrase, so it is still
    // there if the user changes back.
    get<QRadioButton>(*w, "RadioX(1)")->setChecked(true);
    EXPECT_TRUE(get<QPlainTextEdit>(*w, "MainField")->toPlainText().contains("GnuPG Setup"));
    ASSERT_TRUE(w->save());
    EXPECT_FALSE(settings.get(cart::BuiltInEncrypt));
    EXPECT_EQ(settings.get(cart::BuiltInEncryptPassPhrase), "secret");
}

TEST_F(OrderMethodDialogsTest, MaskedFieldsNeverGiveUpTheirSecret) {
    // The first pair names its type so that the element type of the list can be deduced; the bare
    // braces after it rely on that, so whichever row comes first has to carry it.
    for (const auto& [dialog, fieldName] : {std::pair{"authWin", "fauthPassword"},
                                            {"PayPalProWin", "password"},
                                            {"PayPalProWin", "signature"},
                                            {"VeriWin", "fVeriPass"},
                                            {"echoWin", "fECHOpin"},
                                            {"PHPSecureMailWin", "EditPass"},
                                            {"TwoCheckoutWin", "fauthPassword"}}) {
        SettingsDialog& w = open(QString::fromUtf8(dialog));
        w.show();
        // Asking for this class and not just QLineEdit makes a masked field built from a plain
        // line edit fail as missing.
        auto* f = get<widgets::EditSelectAllField>(w, fieldName);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->echoMode(), QLineEdit::Password) << dialog;
        // A known text on the clipboard makes any copy visible, even one of an empty string.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        f->setText(QStringLiteral("hunter2"));
        f->selectAll();
        f->setFocus();
        // Copy and cut are both tried with everything selected. Cut has to leave the field's text
        // in place as well as the clipboard.
        QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(QApplication::clipboard()->text(), "before") << dialog;
        EXPECT_EQ(f->text(), "hunter2") << dialog;
        // Calls the slot directly, since it can be reached by ways other than the keyboard
        // shortcut.
        f->copy();
        EXPECT_EQ(QApplication::clipboard()->text(), "before") << dialog;
        w.cancel();
    }
}

TEST_F(OrderMethodDialogsTest, GoogleCancelClosesWithoutStoring) {
    QPointer<SettingsDialog> w = &open("GoogleWin");
    get<QRadioButton>(*w, "fGoogleSandbox")->setChecked(true);
    type(*w, "fGoogleID", QStringLiteral("123"));
    ui.queueAnswer(platform::UserInteraction::Answer::Yes);
    get<QPushButton>(*w, "CancelButton1")->click();
    EXPECT_TRUE(closed(w));
    EXPECT_FALSE(settings.get(cart::googlesandbox));
    EXPECT_EQ(settings.get(cart::GoogleID), "");
    // The cancelled id is not loaded again, so this Save also shows that an empty Google id is
    // accepted and that the key keeps its outer spaces.
    w = &open("GoogleWin");
    get<QRadioButton>(*w, "fGoogleSandbox")->setChecked(true);
    type(*w, "fGoogleKey", QStringLiteral(" key "));
    ASSERT_TRUE(w->save());
    EXPECT_TRUE(settings.get(cart::googlesandbox));
    EXPECT_EQ(settings.get(cart::GoogleKey), " key ");
}

// The PayPal links are the PayPal window's: saving PayPal Pro keeps them.
TEST_F(OrderMethodDialogsTest, PayPalProSaveLeavesThePayPalLinks) {
    settings.set(prefs::PayEmail, QStringLiteral("old@shop.test"));
    // Builds the link fragments from the old address first, so there is something for the later
    // Save to leave alone. The address is percent-encoded in them, which is why "@" is looked for
    // as "%40".
    site::scripts::storePayPalFragments(settings);
    QPointer<SettingsDialog> w = &open("PayPalProWin");
    type(*w, "Email", QString());
    EXPECT_FALSE(w->save());
    EXPECT_EQ(ui.messages(), QStringList{"Please enter your PayPal Email"});
    type(*w, "Email", QStringLiteral("new@shop.test"));
    type(*w, "signature", QStringLiteral("sig"));
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(cart::PaypalPro_signature), "sig");
    EXPECT_EQ(settings.get(prefs::PayEmail), "new@shop.test");
    for (const auto& fragment : {prefs::PayWA1, prefs::PayVC}) {
        EXPECT_TRUE(settings.get(fragment).contains("old%40shop.test"));
        EXPECT_FALSE(settings.get(fragment).contains("new%40shop.test"));
    }
}

TEST_F(OrderMethodDialogsTest, PayPalDialogRoundTrip) {
    // The code is matched without regard to case and written back in capitals: "eur" opens as Euro
    // and is saved as EUR.
    settings.set(cart::PayCurrency, QStringLiteral("eur"));
    settings.set(cart::PayPal2, true);
    QPointer<SettingsDialog> w = &open("PayPal");
    EXPECT_EQ(get<QComboBox>(*w, "CurrencyPop")->currentText(), "Euro");
    EXPECT_EQ(get<QLineEdit>(*w, "ImageURL")->text(), "http://");
    EXPECT_FALSE(get<QLineEdit>(*w, "Number")->isEnabled());
    // The Number field is disabled as the window opens and becomes usable with entry 4, which is
    // stored by its index.
    get<QComboBox>(*w, "NumberPop")->setCurrentIndex(4);
    EXPECT_TRUE(get<QLineEdit>(*w, "Number")->isEnabled());
    type(*w, "Email", QStringLiteral("me@shop.test"));
    get<QRadioButton>(*w, "WAradio(3)")->setChecked(true);
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(cart::PayCurrency), "EUR");
    // It was true before opening, so saving the PayPal window switches this setting off.
    EXPECT_FALSE(settings.get(cart::PayPal2));
    EXPECT_EQ(settings.get(prefs::PayWASelect), 3);
    EXPECT_EQ(settings.get(prefs::PayimageURL), "http://");
    EXPECT_EQ(settings.get(prefs::PayNumberPop), 4);
    EXPECT_TRUE(settings.get(prefs::PayWA2).startsWith("&image_url=http%3A//&return=http%3A//"));
}

TEST_F(OrderMethodDialogsTest, ProcessTextsPreviewAsTheyAreTyped) {
    QPointer<SettingsDialog> w = &open("ProcessPHPSetupWin");
    get<QPlainTextEdit>(*w, "fPHPProcessBodyText")->setPlainText(QStringLiteral("Thanks<br>"));
    type(*w, "fPHPProcessBody1Text", QStringLiteral("back"));
    // The two texts are joined in order without a separator, and the markup appears as written
    // instead of turning into a line break.
    EXPECT_EQ(get<QTextEdit>(*w, "HTMLPreview")->toPlainText(), "Thanks<br>back");
    type(*w, "fPHPProcess1Text", QStringLiteral("Order for $total;}"));
    const QString preview = get<QPlainTextEdit>(*w, "EmailPreview")->toPlainText();
    // The preview replaces $total with the sample amount 1023, so the user sees a finished mail
    // while the setting keeps the variable.
    EXPECT_TRUE(preview.contains("Order for 1023")) << qPrintable(preview);
    // The previews follow the typing, but nothing is stored before Save.
    EXPECT_EQ(settings.get(cart::PHPProcess1Text) == "Order for $total;}", false);
    ASSERT_TRUE(w->save());
    EXPECT_EQ(settings.get(cart::PHPProcess1Text), "Order for $total;}");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Each row is a piece of order script and the text the preview makes of it. In the first, the PHP
// tags, the assignment, the quotes and the "\n" go and $total becomes 1023. Some rows expect a
// leftover quote, as in x", so the replacements are pinned exactly as they are and a reordering
// that changes the result fails here.
TEST(EmailPreviewText, ReplaceTableInOrder) {
    const struct {
        const char* script;
        const char* preview;
    } rows[] = {
        {"<?php $my_body .= \"Total: $total\\n\"; ?>", "Total: 1023"},
        {"$my_body .= \"Sub $saletotal $BName $Name\\n\";",
         "Sub 12 Customer Billing Name Customer Name"},
        {"$MailFrom = \"From: x\";", "x\""},
        {"\"Date \".date(\"F j, Y, g:i a\") .\"\"", "\"Date DATE\""},
        {"for ($i =0; $i<$orderedtotal;$i++){ if ($n[$i] != \"\" )\"\".\"$n[$i]\".\" "
         "\".\"$d[$i]\".\" $c[$i] $q[$i]",
         "\"product1 desc1 15 5"},
        {"  } ; keep ", "keep"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(site::scripts::emailPreviewText(QString::fromUtf8(row.script), "DATE"),
                  QString::fromUtf8(row.preview))
            << row.script;
}

TEST_F(OrderMethodDialogsTest, PublishStopsOpenTheMatchingDialog) {
    using site::pages::OrderMailWindow;
    // The two Payflow methods share one window, and None maps to an empty name, meaning that there
    // is no dialog to open.
    const struct {
        OrderMailWindow window;
        const char* name;
    } rows[] = {{settings::methods::PHPEmail, "PHPEmail"},
                {settings::methods::ASPEmail, "ASPEmail"},
                {settings::methods::AuthorizeNet, "authWin"},
                {settings::methods::PayflowPro, "VeriWin"},
                {settings::methods::PayflowLink, "VeriWin"},
                {settings::methods::TwoCheckout, "TwoCheckoutWin"},
                {settings::methods::Echo, "echoWin"},
                {settings::methods::None, ""}};
    for (const auto& row : rows)
        EXPECT_EQ(orderMailWindowName(row.window), QString::fromUtf8(row.name));
    // Every method's Configure button opens a dialog there is.
    for (const settings::OrderMethodRow& method : settings::orderMethodRows()) {
        // A method may have no window of its own, and such rows are skipped.
        if (method.window) {
            EXPECT_TRUE(orderMethodDialogNames().contains(QLatin1String(method.window)))
                << method.caption << ": no dialog registers its window " << method.window
                << " (a SimpleGatewayDialog or an OrderMethodDialog in ui/ordermethods/)";
        }
    }
}

// Saves pictures of the dialogs into MERXLY_SCREENSHOT_DIR; run under
// xvfb-run with QT_QPA_PLATFORM=xcb to see them as the X server draws them.
TEST_F(OrderMethodDialogsTest, Screenshots) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const QString& name : orderMethodDialogNames()) {
        SettingsDialog& w = open(name);
        w.move(0, 0);
        w.show();
        // The picture is taken from the screen, so the window has to be exposed first; the short
        // wait after it leaves time for the painting to finish.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        QTest::qWait(150);
        EXPECT_TRUE(w.screen()->grabWindow(w.winId()).save(QDir(folder).filePath(name + ".png")));
        // Closes the dialog before the next one is placed at the same corner. An existing picture
        // of the same name is overwritten.
        w.cancel();
    }
}

} // namespace
} // namespace merxly::ui::ordermethods
