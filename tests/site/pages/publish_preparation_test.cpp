/*
 * Checks two values derived for the pages: the default shipping amount and the currency sign.
 * SetDefaultShipping goes by the shipping mode, then by the methods offered, and falls back on the
 * value passed in. Each shipping case starts from fresh factory settings, so none sees another's
 * choices.
 */
#include "site/pages/publish_preparation.h"

#include "settings/factory_defaults.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/shipping.h"

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

// The settings keep the mode as separate flags. The enum makes sure a case switches on at most one
// of them, and None leaves them all off.
enum class Mode { None, NoShip, One, PerNumber };

TEST(PublishPreparationTest, DefaultShippingFromTheModeAndOfferedMethods) {
    const struct {
        const char* name;
        bool zeroShip;
        Mode mode;
        bool methods[3];
        const char *s[3], *m1;
        // before stands for the value of an earlier run. It comes back unchanged when no mode flag
        // is set, as 4.95 does in the last case.
        const char *before, *value;
    } cases[] = {
        {"no shipping beats zero",
         true,
         Mode::NoShip,
         {true, true, true},
         {"5", "6", "7"},
         "9",
         "3",
         "0"},
        {"second method",
         true,
         Mode::One,
         {false, true, false},
         {"5", "7.50", "9"},
         "1",
         "0",
         "7.50"},
        {"empty amount skipped",
         false,
         Mode::One,
         {true, false, true},
         {"", "6", "12"},
         "1",
         "0",
         "12"},
        {"no method keeps the marker",
         true,
         Mode::One,
         {false, false, false},
         {"5", "6", "7"},
         "1",
         "0",
         "999"},
        {"per number uses the first tier",
         false,
         Mode::PerNumber,
         {true, false, false},
         {"5", "6", "7"},
         "2.25",
         "0",
         "2.25"},
        {"negative", false, Mode::One, {true, false, false}, {"-5", "", ""}, "1", "0", "0"},
        {"other mode keeps the last run's",
         false,
         Mode::None,
         {true, true, true},
         {"5", "6", "7"},
         "1",
         "4.95",
         "4.95"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = factorySettings();
        s.set(keys::prefs::zeroshipbox, c.zeroShip);
        s.set(keys::prefs::NoShip, c.mode == Mode::NoShip);
        s.set(keys::prefs::oneship, c.mode == Mode::One);
        s.set(keys::prefs::SomeShip, c.mode == Mode::PerNumber);
        s.set(keys::prefs::GroundBox, c.methods[0]);
        s.set(keys::prefs::twodaybox, c.methods[1]);
        s.set(keys::prefs::overnightBox, c.methods[2]);
        s.set(keys::prefs::S1Text, c.s[0]);
        s.set(keys::prefs::S2Text, c.s[1]);
        s.set(keys::prefs::S3Text, c.s[2]);
        s.set(keys::prefs::M11Text, c.m1);
        // An offered method with an empty amount is passed over, so "" and "12" give 12. With no
        // method offered the result is 999, even with zeroshipbox on, and -5 comes out as 0.
        EXPECT_EQ(SetDefaultShipping(s, c.before), c.value);
    }
}

TEST(PublishPreparationTest, CurrencySignLosesEveryEuroSign) {
    // The euro sign goes wherever it stands, but the text and blanks around it stay: a euro sign
    // followed by a blank leaves the blank.
    const std::pair<QString, QString> cases[] = {
        {"$", "$"}, {"\u20AC", ""}, {"\u20AC ", " "}, {"\u20ACEUR\u20AC", "EUR"}, {"", ""}};
    for (const auto& [sign, shown] : cases)
        EXPECT_EQ(CheckDollar(sign), shown) << sign.toStdString();
}

} // namespace
} // namespace merxly::site::pages
