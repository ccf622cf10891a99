/*
 * Checks the opening body tags that buildBodyTags makes from the settings, and how a PageFrame
 * gives them out or uses a custom template's own tag instead. The tests start from the factory
 * settings, change a few keys where needed and compare the resulting text, in several places down
 * to the last space. Page kinds differ in class, in the path to the background picture and in
 * whether they call initValues() on load. CreateBodyCustom is tested alone first, then through the
 * frame.
 */
#include "site/pages/body_tags.h"
#include "site/pages/page_frame.h"

#include "settings/factory_defaults.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/template_colours.h"

#include <gtest/gtest.h>

using merxly::settings::factorySettings;
using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

const QString kColours = "bgcolor=\"#4D839A\" text=\"#000000\"";
// Starts with its own space, so the link colour test can put any subset of these attributes, or
// nothing, directly after kColours.
const QString kLinks = " link=\"#005478\" vlink=\"#CFDFE6\" Alink=\"#CFDFE6\"";

TEST(BodyTagsTest, FactoryTagsCarryTheStyleSheetsBodyClasses) {
    const BodyTags tags = buildBodyTags(factorySettings());
    EXPECT_EQ(tags.order,
              "<body   class=\"htmlbody\" " + kColours + kLinks + " onload=\"initValues();\">\r");
    EXPECT_EQ(tags.product, "<body   class=\"Bodyindividual\" " + kColours + kLinks +
                                " onload=\"initValues();\">\r");
    EXPECT_EQ(tags.noJs[0], "<body   class=\"BodyNoJS\" " + kColours + kLinks + ">\r");
    // The two entries match only while no background picture is set; the next test shows where
    // they part.
    EXPECT_EQ(tags.noJs[1], tags.noJs[0]);
}

TEST(BodyTagsTest, BackgroundIsNamedFromEachPagesFolder) {
    Settings s = factorySettings();
    // Only the file name of the stored path reaches a tag. Product pages and noJs[1] put ../
    // before it, the others do not.
    s.set(keys::prefs::BGIMagePath, "/home/m/pictures/paper.png");
    const BodyTags tags = buildBodyTags(s);
    EXPECT_TRUE(tags.order.contains("text=\"#000000\" background=\"paper.png\" link="));
    EXPECT_TRUE(tags.product.contains(" background=\"../paper.png\""));
    EXPECT_TRUE(tags.noJs[0].contains(" background=\"paper.png\""));
    EXPECT_TRUE(tags.noJs[1].contains(" background=\"../paper.png\""));
}

TEST(BodyTagsTest, UnsetLinkColoursLeaveOutOnlyTheirAttribute) {
    const struct {
        const char *link, *vlink, *alink;
        QString attributes;
    } cases[] = {
        {"^!^!", "CFDFE6", "CFDFE6", " vlink=\"#CFDFE6\" Alink=\"#CFDFE6\""},
        {"005478", "", "CFDFE6", " link=\"#005478\" Alink=\"#CFDFE6\""},
        {"005478", "CFDFE6", "^!^!", " link=\"#005478\" vlink=\"#CFDFE6\""},
        {"", "^!^!", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attributes.toStdString());
        Settings s = factorySettings();
        s.set(keys::prefs::LinkColor, c.link);
        s.set(keys::prefs::VLinkColor, c.vlink);
        s.set(keys::prefs::ALinkColor, c.alink);
        // noJs[0] has no onload, so the closing bracket must follow the last link attribute. With
        // ^!^! as the link colour, the text goes straight from kColours to vlink.
        EXPECT_EQ(buildBodyTags(s).noJs[0],
                  "<body   class=\"BodyNoJS\" " + kColours + c.attributes + ">\r");
    }
}

// PayPal alone removes the call from both tags. With PayPalAlt2 also on, the product tag gets it
// back and the order tag does not; Google removes it from both even then.
TEST(BodyTagsTest, OnlyPagesWhoseCartDefinesInitValuesCallIt) {
    const struct {
        const char* name;
        bool payPal, payPalAtEnd, google;
        bool order, product;
    } cases[] = {
        {"built-in cart", false, false, false, true, true},
        {"PayPal", true, false, false, false, false},
        {"cart paid through PayPal", true, true, false, false, true},
        {"Google", false, false, true, false, false},
        {"Google and PayPal at the end", true, true, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = factorySettings();
        s.set(keys::prefs::BevelPayPal, c.payPal);
        s.set(keys::shoppingcart::PayPalAlt2, c.payPalAtEnd);
        s.set(keys::shoppingcart::bevelGoogle, c.google);
        const BodyTags tags = buildBodyTags(s);
        EXPECT_EQ(tags.order.contains("initValues"), c.order);
        EXPECT_EQ(tags.product.contains("initValues"), c.product);
        EXPECT_FALSE(tags.noJs[0].contains("onload"));
    }
}

// The script goes before an existing onload value, or into a new onload placed right after the tag
// name. The tag is found in capitals too and comes back without the text around it, while the
// fallback is returned unchanged, with its line end.
TEST(BodyTagsTest, CustomTemplatesOwnTagTakesTheScriptFirst) {
    const QString generated = "<body class=\"htmlbody\">\r";
    const struct {
        const char* name;
        QString body2, script, tag;
    } cases[] = {
        {"own onload", "\r</head>\r<body bgcolor=\"#fff\" onload=\"start();\">\r", "initValues();",
         "<body bgcolor=\"#fff\" onload=\"initValues();start();\">"},
        {"capitals without onload", "</HEAD><BODY TEXT=\"#000\"><!--MerxBody -->", "initValues();",
         "<body onload=\"initValues();\" TEXT=\"#000\">"},
        {"empty script", "<body text=\"#111\">", "", "<body onload=\"\" text=\"#111\">"},
        {"no body tag", "\r</head>\r", "initValues();", generated},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CreateBodyCustom(c.body2, c.script, generated), c.tag);
    }
}

TEST(BodyTagsTest, FrameGivesTheTemplatesTagOnlyUnderACustomTemplate) {
    PageFrame frame;
    frame.bodyTags = buildBodyTags(factorySettings());
    // This tag is already present here but has no effect until categoryFrame is given a template
    // path.
    frame.pieces.body2 = "</head><body onload=\"go();\">";
    EXPECT_EQ(frame.orderBodyTag(), frame.bodyTags.order);
    EXPECT_EQ(frame.noJsBodyTag(3), frame.bodyTags.noJs[1]);
    frame = categoryFrame(frame, "/t/own.html", {});
    EXPECT_EQ(frame.orderBodyTag(), "<body onload=\"initValues();go();\">");
    EXPECT_EQ(frame.productBodyTag(), "<body onload=\"initValues();go();\">");
    // The template's own onload stays, but initValues() is not added for these pages.
    EXPECT_EQ(frame.noJsBodyTag(0), "<body onload=\"go();\">");
}

} // namespace
} // namespace merxly::site::pages
