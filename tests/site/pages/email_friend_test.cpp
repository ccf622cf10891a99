#include "site/pages/email_friend.h"

#include "settings/factory_defaults.h"

#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

struct LinkCase {
    const char* name;
    const char* description;
    const char* href;
};

// The query values arrive whole whatever the product's name holds: nothing
// in them can end the attribute, start a fragment or add a parameter.
TEST(EmailAFriendLink, QueryValuesAreEncodedAndTheAttributeEscaped) {
    const LinkCase cases[] = {
        {"Rose.jpg", "Red rose", "EmailMe.php?img=Rose.jpg&amp;desc=Red%20rose"},
        {"Rose.tif", "", "EmailMe.php?img=Rose.jpg&amp;desc="},
        {"A#1.jpg", "x&y=z", "EmailMe.php?img=A%231.jpg&amp;desc=x%26y%3Dz"},
        {"Ann's.jpg", "the \"best\" <b>",
         "EmailMe.php?img=Ann%27s.jpg&amp;desc=the%20%22best%22%20%3Cb%3E"},
        {"Cafe.jpg", "\xC3\xA9t\xC3\xA9", "EmailMe.php?img=Cafe.jpg&amp;desc=%C3%A9t%C3%A9"},
    };
    Settings settings = settings::factorySettings();
    for (const LinkCase& c : cases) {
        const QString link =
            EmailAFriendHTML(settings, QString::fromUtf8(c.name), QString::fromUtf8(c.description));
        EXPECT_EQ(link, QStringLiteral("<a href=\"") + QString::fromUtf8(c.href) +
                            QStringLiteral("\">Email a Friend</a>\r"))
            << c.name;
    }
}

TEST(EmailAFriendPages, SentMeCarriesTheMerchantTextsAsPhpLiterals) {
    Settings settings = settings::factorySettings();
    settings.set(keys::shoppingcart::EAFfromEmail, QStringLiteral("shop@example.com"));
    settings.set(keys::shoppingcart::EAFsubjectEmail, QStringLiteral("It's \\ $x"));
    const QString page = sentMePage(settings, PageFrame{});
    EXPECT_TRUE(page.contains(QStringLiteral("$mxSubject = 'It\\'s \\\\ $x';")));
    EXPECT_FALSE(page.contains(QStringLiteral("bcc:")));
    settings.set(keys::shoppingcart::EAFbcc, true);
    EXPECT_TRUE(sentMePage(settings, PageFrame{}).contains(QStringLiteral("'bcc:' . ''")));
}

} // namespace
} // namespace merxly::site::pages
