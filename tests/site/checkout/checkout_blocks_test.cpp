/*
 * Checks the HTML that the checkout builders return for given settings. Each case starts from
 * fresh factory settings, changes a few keys, calls a builder and looks for exact fragments of
 * markup. The block tests cover column spans, the payment menu, the billing switches and the tax
 * region field, while the last test cuts the form's opening out of a whole page. The fragments
 * include spacing and carriage returns, so a change in whitespace alone can fail a test.
 */
#include "site/checkout/checkout_blocks.h"
#include "site/checkout/checkout_page.h"

#include "settings/factory_defaults.h"
#include "settings/keys/cart.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/methods/asp_email.h"
#include "settings/keys/methods/authorize_net.h"
#include "settings/keys/methods/formmail.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/payflow.h"
#include "settings/keys/methods/paypal_pro.h"
#include "settings/keys/methods/php_print.h"
#include "settings/keys/methods/two_checkout.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/money/tax_fees_discounts.h"

#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::checkout {
namespace {

// Returns the settings by value, so what one case sets doesn't carry over into the next.
Settings factory() {
    return settings::factorySettings();
}

struct WidthCase {
    bool indship, comments;
    int width; // columns of the main table
};

// Every block fills the table's width, which per-item shipping and
// comments each widen by one column.
TEST(CheckoutBlocks, RowsSpanTheTableWidth) {
    // The base is five columns, and each switch that is on adds one: 5 + 1 + 1 = 7 with both.
    const WidthCase cases[] = {
        {false, false, 5}, {true, false, 6}, {false, true, 6}, {true, true, 7}};
    for (const WidthCase& c : cases) {
        Settings s = factory();
        s.set(keys::prefs::indship, c.indship);
        s.set(keys::prefs::Comments, c.comments);
        // The expected spans are all derived from the width. At 7 columns, n is 6 and fax is 4,
        // which leaves one and three columns for the other cells of those rows.
        const QString w = QString::number(c.width), n = QString::number(c.width - 1),
                      fax = QString::number(c.width - 3);
        SCOPED_TRACE(c.width);
        EXPECT_EQ(spacerSpan(s), c.width - 2);
        const QString bar = CreateBillBar(s);
        EXPECT_TRUE(bar.contains(QStringLiteral(" colspan=\"") + w + QStringLiteral("\"><b>")));
        EXPECT_TRUE(bar.contains(QStringLiteral("<td colspan=\"") + fax +
                                 QStringLiteral("\">Credit Card Security Code</td>")));
        const QString bill = CreateBill(s);
        EXPECT_TRUE(bill.contains(QStringLiteral("<td colspan=\"") + fax +
                                  QStringLiteral("\">\r <input "
                                                 "type=\"text\" name=\"BFax\"")));
        const QString ship = CreateShip(s);
        EXPECT_TRUE(ship.contains(QStringLiteral("<td colspan=\"") + fax +
                                  QStringLiteral("\"> <input type=\"text\" name =\"Fax\"")));
        EXPECT_TRUE(ship.contains(QStringLiteral("<td colspan=\"") + n +
                                  QStringLiteral("\"><input type=\"text\" name=\"Name\"")));
        // The Rows attribute takes the column count too, so it grows along with the table.
        EXPECT_TRUE(ship.contains(QStringLiteral("Rows=\"") + w + u'"'));
        // The zip cell spans width - 4 columns. At width 5 that is a single column and the colspan
        // is left out; at 7 it is colspan="3", with a carriage return before nowrap.
        const QString zip = c.width == 5
                                ? QStringLiteral("<td nowrap>")
                                : QStringLiteral("<td colspan=\"") + QString::number(c.width - 4) +
                                      QStringLiteral("\"\rnowrap>");
        EXPECT_TRUE(ship.contains(zip)) << qPrintable(ship);
    }
}

// The menu posts each payment type's caption as stored, so a caption with
// an ampersand reaches the order script unchanged; only other payment types
// on leaves the card rows out.
TEST(CheckoutBlocks, PaymentMenuPostsRawCaptions) {
    Settings s = factory();
    s.set(keys::shoppingcart::BIText[14], QStringLiteral("Checks & Money Orders"));
    QString bar = CreateBillBar(s);
    // The ampersand is escaped in both the value and the label. A browser decodes &amp; when it
    // reads the attribute, so the form posts "Checks & Money Orders".
    EXPECT_TRUE(bar.contains(QStringLiteral(
        "<option value=\"Checks &amp; Money Orders\">Checks &amp; Money Orders</option>")));
    EXPECT_TRUE(bar.contains(QStringLiteral("<option selected value=\"Visa\">Visa</option>")));
    EXPECT_TRUE(bar.contains(QStringLiteral("name =\"CCnumber\"")));
    // Turning off flags 10 to 13 takes away the card types, while the type captioned by BIText[14]
    // stays on.
    for (int k = 10; k <= 13; ++k)
        s.set(keys::prefs::BI[k], false);
    bar = CreateBillBar(s);
    // With Visa gone, the preselection moves to the first type left, so the menu still opens on a
    // valid choice.
    EXPECT_TRUE(
        bar.contains(QStringLiteral("<option selected value=\"Checks &amp; Money Orders\">")));
    EXPECT_FALSE(bar.contains(QStringLiteral("CCnumber")));
    EXPECT_FALSE(bar.contains(QStringLiteral("CCpass")));
}

// The first three flags are the settings to apply; the last three say whether the heading, the
// payment bar and the BName input must then appear.
struct BillCase {
    const char* what;
    bool billing;
    bool payment;
    bool fields;
    bool heading, bar, name;
};

TEST(CheckoutBlocks, BillingBlockFollowsItsSwitches) {
    // Payment types show the bar even when billing is off, but the address fields need the billing
    // switch. Billing alone, with neither payment types nor fields, leaves out the heading as
    // well.
    const BillCase cases[] = {
        {"all on", true, true, true, true, true, true},
        {"billing off, payment on", false, true, true, false, true, false},
        {"billing off, no payment", false, false, true, false, false, false},
        {"billing on, nothing else", true, false, false, false, false, false},
    };
    for (const BillCase& c : cases) {
        Settings s = factory();
        // BI[0] switches the billing block, 10 to 17 are the payment types, and the remaining
        // indexes up to 19 are the fields. Each is set explicitly so that no factory value decides
        // the outcome.
        s.set(keys::prefs::BI[0], c.billing);
        for (int k = 10; k <= 17; ++k)
            s.set(keys::prefs::BI[k], c.payment);
        for (int k : {1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19})
            s.set(keys::prefs::BI[k], c.fields);
        const QString bill = CreateBill(s);
        EXPECT_EQ(bill.contains(QStringLiteral("Billing Information")), c.heading) << c.what;
        EXPECT_EQ(bill.contains(QStringLiteral("Bill_Type")), c.bar) << c.what;
        EXPECT_EQ(bill.contains(QStringLiteral("name=\"BName\"")), c.name) << c.what;
    }
}

// With tax regions the region's field shows the cart's region as text and
// posts it hidden; the others stay inputs.
TEST(CheckoutBlocks, TaxRegionFieldShowsTheCartRegion) {
    // The order matters: the index of a name here is the salesExemptType that picks it, so type 1
    // means BState.
    const char* fields[] = {"BCity", "BState", "BCountry"};
    for (qint32 type = 0; type < 3; ++type) {
        Settings s = factory();
        s.set(keys::shoppingcart::SalesExempt, QStringLiteral("<select name=\"state_picked\">"));
        s.set(keys::shoppingcart::salesExemptType, type);
        const QString bill = CreateBill(s);
        for (int f = 0; f < 3; ++f) {
            const QString hidden =
                QStringLiteral("type=\"hidden\" name=\"") + QLatin1String(fields[f]) + u'"';
            // Checks all three fields on each pass, so for type 1 BState must be hidden while
            // BCity and BCountry must not be.
            EXPECT_EQ(bill.contains(hidden), f == type) << fields[f];
        }
        // The script writes the region as visible text and then copies X1 into the hidden input,
        // because a hidden input shows nothing by itself.
        EXPECT_TRUE(bill.contains(
            QStringLiteral("document.write(\"&nbsp;\" + cartAttr(X1));document.form77.") +
            QLatin1String(fields[type]) + QStringLiteral(".value = X1;")));
    }
    // Unchanged factory settings have no tax region field, so the block must hold no hidden input.
    EXPECT_FALSE(CreateBill(factory()).contains(QStringLiteral("type=\"hidden\"")));
}

struct TagCase {
    const char* what;
    // Keys to change on top of the factory settings. The pointers don't own the keys, which must
    // outlive the table.
    std::vector<std::pair<const settings::Key<bool>*, bool>> flags;
    // What must follow the VerifySubmit() call, from the closing quote of onSubmit up to the order
    // table.
    const char* ending;
};

TEST(CheckoutBlocks, FormTagPostsToTheOrderMethod) {
    using namespace keys;
    // With both ASP mail and a gateway on, the ASP script wins. Google leaves the action empty,
    // just as when no method is set. Payflow Link is BevelVeriSign with VerPro off, and it adds an
    // AMOUNT field that starts out empty; form mail adds the recipient and email fields.
    const TagCase cases[] = {
        {"none", {}, "\" action=\"\"  >\r"},
        {"ASP before a gateway",
         {{&prefs::BevelASPEmail, true}, {&shoppingcart::BevelAuthorizenet, true}},
         "\" action=\"process.asp\">\r"},
        {"PHP print", {{&prefs::BevelPHPprint, true}}, "\" action=\"process.php\">\r"},
        {"2Checkout", {{&shoppingcart::Bevel2Checkout, true}}, "\" action=\"process.php\">\r"},
        {"PayPal Pro", {{&shoppingcart::bevelPaypalPro, true}}, "\" action=\"process.php\">\r"},
        {"Payflow Link",
         {{&shoppingcart::BevelVeriSign, true}, {&shoppingcart::VerPro, false}},
         "\" action=\"process.php\">\r<input type=\"hidden\" name=\"AMOUNT\" value=\"\">\r"},
        {"Google", {{&shoppingcart::bevelGoogle, true}}, "\" action=\"\"  >\r"},
        {"form mail",
         {{&shoppingcart::BevelFormmail, true}},
         "\" action=\"http://www.example.com/formmail.cgi\">\r<input type=\"hidden\" "
         "name=\"recipient\" value=\"orders@example.com\">\r<input type=\"hidden\" "
         "name=\"email\" value=\"shop@example.com\">\r"},
    };
    for (const TagCase& c : cases) {
        Settings s = factory();
        for (const auto& [key, value] : c.flags)
            s.set(*key, value);
        s.set(prefs::TextCheckOutDesc, QString());
        // The form's opening tag and hidden fields, up to the order table.
        const QString page = CreateCheckoutPage(s, {}, {}).text;
        // The search for the table starts at the form, so tables earlier in the page don't count.
        // The cut text is compared as a whole, so an extra hidden field fails the case as surely
        // as a missing one.
        const qsizetype at = page.indexOf(QStringLiteral("<form name=\"form77\""));
        ASSERT_GE(at, 0) << c.what;
        EXPECT_EQ(page.mid(at, page.indexOf(QStringLiteral("<table "), at) - at),
                  QStringLiteral("<form name=\"form77\" id=\"form77\" method=\"post\" "
                                 "onSubmit=\"return VerifySubmit();") +
                      QString::fromUtf8(c.ending))
            << c.what;
    }
}

} // namespace
} // namespace merxly::site::checkout
