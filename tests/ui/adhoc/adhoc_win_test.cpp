/*
 * Drives the ad hoc cart window through its named controls and checks the snippets, messages,
 * settings and files that come out. The fixture gives the window a settings object, a window
 * opener and a file opener that the tests can inspect, while the scripted interaction of
 * TempHomeTest collects the messages. Most tests fill the item fields, choose a cart, push a
 * button and read the text fields. Settings changed after the window was built still reach it, so
 * a test can alter them between two pushes.
 */
#include "ui/adhoc/adhoc_win.h"

#include "platform/app_paths.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/desktop.h"
#include "settings/keys/application/output.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "site/buttons/cart_buttons.h"
#include "support/temp_home.h"
#include "support/test_files.h"
#include "ui/widgets/window_opener.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::ui::adhoc {
namespace {

// Records the windows asked for; the PayPal and Google settings windows
// exist.
class Opener final : public widgets::WindowOpener {
public:
    bool canOpen(const QString& name) const override {
        return name == u"PayPal" || name == u"GoogleWin";
    }
    // Only the name is kept, in order and with repeats, so a test can count the requests. The null
    // result means that no real window appears.
    QWidget* open(const QString& name) override {
        opened.append(name);
        return nullptr;
    }
    QStringList opened;
};

class AdHocWinTest : public test::TempHomeTest {
protected:
    AdHocWinTest() {
        // The defaults go in before the window is built on these settings.
        settings::applyFactoryDefaults(settings);
        window = new AdHocWin(settings, opener);
        // Pages and folders the window wants to show are noted here instead of being opened on the
        // desktop.
        window->setFileOpener([this](const QString& path) { openedFiles.append(path); });
    }
    // The window works on settings and opener, so it goes before those members do. The QPointer is
    // null if the window is already gone, and deleting null does nothing.
    ~AdHocWinTest() override { delete window.data(); }

    // The child must match both the name and the type T. The default, QWidget, is enough where
    // only focus or the enabled state matters.
    template <typename T = QWidget> T* control(const char* name) const {
        T* found = window->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QString text(const char* name) const { return control<QPlainTextEdit>(name)->toPlainText(); }
    void fill(const QString& name, const QString& number, const QString& cost = "5") {
        control<QLineEdit>("namefield")->setText(name);
        control<QLineEdit>("numberfield")->setText(number);
        control<QLineEdit>("CostField")->setText(cost);
    }
    // A simulated mouse click, unlike a direct call of a slot, has no effect on a disabled button.
    void push(const char* name) { QTest::mouseClick(control<QPushButton>(name), Qt::LeftButton); }
    void choose(const char* radio) { control<QRadioButton>(radio)->click(); }
    // The base class has already redirected the configuration folder, so this lies inside the
    // test's temporary home.
    QString samples() const { return platform::AppPaths::configFile("Samples"); }
    // The names come in the fixed order of this list, and the expected lists must keep it because
    // QStringList compares by position.
    QStringList enabled() const {
        QStringList names;
        for (const char* name : {"UserCostBox", "headerField", "bodyfield", "ShipField"})
            if (control(name)->isEnabled())
                names.append(name);
        return names;
    }

    Settings settings;
    Opener opener;
    QPointer<AdHocWin> window;
    QStringList openedFiles;
};

TEST_F(AdHocWinTest, CartChoicesEnableWhatTheyUse) {
    // With an account set, choosing PayPal asks for nothing, which the last two checks rely on.
    settings.set(keys::prefs::PayEmail, "me@shop.example");
    const QStringList all{"UserCostBox", "headerField", "bodyfield", "ShipField"};
    const struct {
        const char* radio;
        QStringList enabled;
    } steps[] = {
        {"RadioGoogle", {"bodyfield", "ShipField"}},
        {"RadioNormal", all},
        {"RadioPaypal", {"UserCostBox", "headerField", "bodyfield"}},
        {"RadioGoogle", {"bodyfield", "ShipField"}},
        {"RadioPaypal", {"UserCostBox", "headerField", "bodyfield"}},
        {"RadioNormal", all},
    };
    EXPECT_EQ(enabled(), all);
    // The built-in cart is chosen at the start, so these six steps pass through every change from
    // one of the three carts to another. A field left disabled by the cart before would show up
    // here.
    for (const auto& step : steps) {
        choose(step.radio);
        EXPECT_EQ(enabled(), step.enabled) << step.radio;
    }
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(opener.opened.isEmpty());
}

TEST_F(AdHocWinTest, PayPalWithoutAccountAsksForItEachTime) {
    choose("RadioPaypal");
    // Going back to the normal cart makes the next click a new choice of PayPal, not a click on a
    // button already checked.
    choose("RadioNormal");
    choose("RadioPaypal");
    EXPECT_EQ(ui.messages(), QStringList(2, "please configure your paypal account"));
    EXPECT_EQ(opener.opened, QStringList(2, "PayPal"));
    EXPECT_TRUE(control<QRadioButton>("RadioPaypal")->isChecked());
}

TEST_F(AdHocWinTest, ConfigureButtonsOpenTheServicesSettings) {
    push("PushButton1");
    choose("RadioGoogle");
    push("PushButton2");
    // Pushed again while Google is chosen: the button opens the PayPal settings whichever cart is
    // active. Choosing Google adds no entry of its own to the list.
    push("PushButton1");
    EXPECT_EQ(opener.opened, (QStringList{"PayPal", "GoogleWin", "PayPal"}));
}

TEST_F(AdHocWinTest, ItemsAreCheckedBeforeAnySnippet) {
    const struct {
        const char* name;
        const char* number;
        const char* message;
        const char* focus;
    } cases[] = {
        {"  ", "12", "Please enter a name for the item to add", "namefield"},
        {"", "", "Please enter a name for the item to add", "namefield"},
        {"Mug", " ", "Please enter a cart number for the item to add (must be unique)",
         "numberfield"},
        {"Mug", "1 2",
         "The cart number may hold only letters, digits and \"_\" (no blanks): it names the "
         "item's form in the page.",
         "numberfield"},
    };
    window->show();
    window->activateWindow();
    // QApplication::focusWidget() is null while no window of the program is active, so the focus
    // checks below need this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    for (const auto& c : cases) {
        // Both buttons must refuse the same input. Blanks alone count as empty, and the name is
        // checked before the number: with both empty, only the message about the name comes.
        for (const char* button : {"CreateButton", "SampleButton"}) {
            SCOPED_TRACE(std::string(button) + " " + c.name + "/" + c.number);
            ui.clear();
            // The focus starts on a field that no case expects, so finding it on the right one
            // shows that the refusal moved it.
            control("CostField")->setFocus();
            fill(c.name, c.number);
            push(button);
            EXPECT_EQ(ui.messages(), QStringList{c.message});
            EXPECT_EQ(QApplication::focusWidget(), control(c.focus));
            EXPECT_EQ(text("bodyfield"), QString());
            EXPECT_FALSE(QFileInfo::exists(samples()));
        }
    }
}

TEST_F(AdHocWinTest, EachKindFillsItsFields) {
    // Keeps the later choice of PayPal from asking for an account.
    settings.set(keys::prefs::PayEmail, "me@shop.example");
    // No halves stored (the PayPal dialog was never saved): the link is
    // built from the PayPal settings.
    settings.set(keys::shoppingcart::adhocSecret, "k3y");
    fill("Mug", "12");
    push("CreateButton");
    EXPECT_TRUE(text("headerField").contains("function setCookie("));
    // The line carries its price, signed with the project's key (HMAC-SHA256
    // of "12\nMug\n5\n0" under "k3y").
    EXPECT_EQ(text("bodyfield"),
              "<form name=\"addToCart12\" id=\"addToCart12\"><input  id=\"#a12\" "
              "onClick=\"setCookie('12|5|0|"
              "12c20efc854fddd3af1a0a76a9b02528443420dcecf03bb78c8aa4d7175d591e','Mug', "
              "'1','5','0');return false;\" type=button value=\"Add to cart\"></form>");
    // A key the project already holds is used as it is and not replaced.
    EXPECT_EQ(settings.get(keys::shoppingcart::adhocSecret), "k3y");

    // PayPal leaves the head as it was.
    control<QPlainTextEdit>("headerField")->setPlainText("kept");
    choose("RadioPaypal");
    push("CreateButton");
    EXPECT_EQ(text("headerField"), "kept");
    // The values are encoded for a URL: "@" becomes "%40", and the name and number are joined as
    // "Mug 12", then written "Mug+12".
    EXPECT_EQ(text("bodyfield"),
              "\n<a href=\"#\" onclick=\"window.open('https://www.paypal.com/cart/add=1&business="
              "me%40shop.example&item_name=Mug+12&amount=5&currency_code=" +
                  settings.get(keys::shoppingcart::PayCurrency) +
                  "','cartwin','width=600,height=400,scrollbars,location,resizable,status');\">"
                  "\n<img src=\"http://images.paypal.com/images/sc-but-01.gif\" border=\"0\" "
                  "></a>\n");
    // Halves the project holds are pasted as they are.
    settings.set(keys::prefs::PayWA1, "[WA1]");
    settings.set(keys::prefs::PayWA2, "[WA2]");
    push("CreateButton");
    // Only the item and its amount are put between the two halves; the account and currency of the
    // built link are not added.
    EXPECT_EQ(text("bodyfield"), "\n[WA1]Mug+12&amount=5[WA2]\n");

    // Google ignores the ticked box and empties the head.
    control<QCheckBox>("UserCostBox")->setChecked(true);
    choose("RadioGoogle");
    push("CreateButton");
    // The head still held "kept" from the PayPal step, so an empty field shows that Google cleared
    // it.
    EXPECT_EQ(text("headerField"), QString());
    EXPECT_TRUE(text("bodyfield").contains("checkout.google.com") ||
                text("bodyfield").contains("<form"));
    EXPECT_FALSE(text("bodyfield").contains("costs"));
}

// A project without a key gets one at its first built-in button and keeps
// it: every later button, and the sample's price book, use the same.
TEST_F(AdHocWinTest, TheFirstBuiltInButtonMakesTheProjectsKeyOnce) {
    // The test means something only if the factory defaults bring no key along.
    ASSERT_TRUE(settings.get(keys::shoppingcart::adhocSecret).isEmpty());
    choose("RadioPaypal");
    settings.set(keys::prefs::PayEmail, "me@shop.example");
    fill("Mug", "12");
    push("CreateButton");
    // A PayPal button is not signed with the key, so making one must not create it.
    EXPECT_TRUE(settings.get(keys::shoppingcart::adhocSecret).isEmpty());

    choose("RadioNormal");
    push("CreateButton");
    const QString key = settings.get(keys::shoppingcart::adhocSecret);
    // 64 lowercase hexadecimal digits, that is 32 bytes.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{64}$").match(key).hasMatch()) << key.toStdString();
    const QString first = text("bodyfield");
    EXPECT_TRUE(first.contains("setCookie('12|5|0|")) << first.toStdString();
    push("CreateButton");
    EXPECT_EQ(settings.get(keys::shoppingcart::adhocSecret), key);
    // The same key and the same item give the same signature, so the whole snippet repeats
    // exactly. A new key would change the digest after "12|5|0|".
    EXPECT_EQ(text("bodyfield"), first);

    push("SampleButton");
    const QByteArray book = test::readBytes(QDir(samples()).filePath("price-book.php"));
    // The price book must hold the key that signed the buttons, or signatures checked against it
    // would not match.
    const QByteArray line = "'adhocSecret' => '" + key.toLatin1() + "'";
    EXPECT_TRUE(book.contains(line)) << book.constData();
}

// A price the visitor types cannot be signed: the merchant is told that
// the order form will refuse it.
TEST_F(AdHocWinTest, AVisitorsPriceIsToldToBeRefused) {
    fill("Mug", "12");
    control<QCheckBox>("UserCostBox")->setChecked(true);
    ui.clear();
    push("CreateButton");
    // The cost field still holds 5, yet the first argument is the bare number '12', without the
    // price and signature of '12|5|0|...'.
    EXPECT_TRUE(text("bodyfield").contains("setCookie('12','Mug'"))
        << text("bodyfield").toStdString();
    ASSERT_EQ(ui.messages().size(), 1) << ui.messages().join('\n').toStdString();
    EXPECT_TRUE(ui.messages().first().contains("refuse"));
}

TEST_F(AdHocWinTest, AddToCartImageGoesOnlyWhereThereIsAFolder) {
    // With this theme the button is an image, where the factory settings in EachKindFillsItsFields
    // give a plain text button.
    settings.set(keys::ButtonsForCart::CurrentTheme, 2);
    const QString image = site::buttons::builtInFileName(site::buttons::Kind::AddToCart);
    fill("Mug", "12");
    // No output folder: nothing is copied anywhere.
    settings.set(keys::prefs::outfield, QString());
    push("CreateButton");
    // The name has no folder, so this looks in the working directory, where a copy made with an
    // empty output folder could end up. The snippet names the image all the same.
    EXPECT_FALSE(QFileInfo::exists(image));
    EXPECT_TRUE(text("bodyfield").contains("<img src=\"" + image + "\""));

    const QString site = path("site");
    QDir().mkpath(site);
    settings.set(keys::prefs::outfield, site);
    push("CreateButton");
    EXPECT_TRUE(QFileInfo(QDir(site).filePath(image)).isFile());
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join('\n').toStdString();
}

TEST_F(AdHocWinTest, SamplePageAndItsFilesGoIntoSamples) {
    settings.set(keys::ButtonsForCart::CurrentTheme, 2);
    const QString site = path("site");
    // The test does not create this folder; the image found in it further down shows that the push
    // did.
    settings.set(keys::prefs::outfield, site);
    fill("Mug", "12", "7.5");
    push("SampleButton");

    const QDir folder(samples());
    const QString page = folder.filePath("Sample.html");
    const QByteArray written = test::readBytes(page);
    EXPECT_TRUE(written.startsWith("<html><head><title>Demo ad hoc</title> \n"));
    EXPECT_TRUE(written.contains("My Product || Costs 7.5   <br> <form name=\"addToCart12\""));
    EXPECT_TRUE(written.endsWith("</body></html>\n"));
    const QString image = site::buttons::builtInFileName(site::buttons::Kind::AddToCart);
    EXPECT_TRUE(written.contains("function setCookie("));
    for (const QString& file : {QStringLiteral("checkout.html"), QStringLiteral("viewcart.html"),
                                QStringLiteral("checkout1.html"), QStringLiteral("wcreated.jpg"),
                                QStringLiteral("MXPDefault.css"), image})
        EXPECT_TRUE(QFileInfo(folder.filePath(file)).isFile()) << file.toStdString();
    // The image also went beside the site's pages, as a created button's does.
    EXPECT_TRUE(QFileInfo(QDir(site).filePath(image)).isFile());
    // The sample goes into its own folder, but the project's output folder must read the same
    // afterwards.
    EXPECT_EQ(settings.get(keys::prefs::outfield), site);
    // The page is opened first, then the folder that holds it.
    EXPECT_EQ(openedFiles, (QStringList{page, samples()}));
    ASSERT_EQ(ui.messages().size(), 1) << ui.messages().join('\n').toStdString();
    EXPECT_TRUE(ui.messages().first().contains("cookies"));
    EXPECT_TRUE(ui.messages().first().contains(samples()));
    // This setting remembers that the note about cookies was shown, which is why the second push
    // below stays silent.
    EXPECT_TRUE(settings.get(keys::prefs::ShowedMacWarning));

    // A second push tells nothing and writes the page again.
    QFile::remove(page);
    ui.clear();
    push("SampleButton");
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_TRUE(QFileInfo(page).isFile());
}

TEST_F(AdHocWinTest, SampleThatCannotBeWrittenChangesNothing) {
    const struct {
        const char* what;
        // An empty and a filled output folder are both tried, since a failed sample must leave
        // either value as it was.
        QString outfield;
    } cases[] = {{"empty output folder", QString()}, {"output folder", "/srv/shop"}};
    ASSERT_TRUE(QDir().mkpath(QFileInfo(samples()).path()));
    // "Samples" is a file: neither the folder nor the page can be made.
    test::writeBytes(samples(), "in the way");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui.clear();
        settings.set(keys::prefs::outfield, c.outfield);
        fill("Mug", "12");
        push("SampleButton");
        // One message for each push: the error alone, without the note about cookies.
        // ShowedMacWarning stays false, so that note is still to come with the first sample that
        // succeeds.
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_TRUE(ui.messages().first().startsWith("Error in create demo in ad hoc"));
        EXPECT_EQ(settings.get(keys::prefs::outfield), c.outfield);
        EXPECT_TRUE(openedFiles.isEmpty());
        EXPECT_FALSE(settings.get(keys::prefs::ShowedMacWarning));
    }
    // The file in the way must survive both attempts with its content unchanged.
    EXPECT_EQ(test::readBytes(samples()), "in the way");
}

// Saves a picture of the window into the folder named by
// MERXLY_SCREENSHOT_DIR; run under xvfb-run with QT_QPA_PLATFORM=xcb.
TEST_F(AdHocWinTest, Screenshot) {
    const QString folder = qEnvironmentVariable("MERXLY_SCREENSHOT_DIR");
    // Without a folder the test counts as skipped, so ordinary runs write no picture.
    if (folder.isEmpty())
        GTEST_SKIP() << "MERXLY_SCREENSHOT_DIR is not set";
    ASSERT_TRUE(QDir().mkpath(folder));
    fill("Blue mug", "12");
    // The message this box brings goes to the scripted interaction, so no dialog stands before the
    // window in the picture.
    control<QCheckBox>("UserCostBox")->setChecked(true);
    push("CreateButton");
    window->move(0, 0);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The picture is taken from the screen, not drawn by the widget, so the window gets a moment
    // to finish painting after it is exposed.
    QTest::qWait(100);
    const QPixmap shot = window->screen()->grabWindow(window->winId());
    EXPECT_TRUE(shot.save(QDir(folder).filePath("adhoc_win.png")));
}

} // namespace
} // namespace merxly::ui::adhoc
