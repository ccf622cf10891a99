/*
 * Checks the link that leads to EmailMe.php, the form page behind it and the page that sends the
 * message. The same kind of merchant text lands in different places, and each place has its own
 * escaping: percent codes in a query, entities in an attribute or text box, backslashes in a PHP
 * literal. The tests feed in characters that matter in one of these places and compare the
 * generated text.
 */
#include "site/pages/email_friend.h"

#include "settings/factory_defaults.h"
#include "settings/keys/page/email_friend.h"

#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::site::pages {
namespace {

// The href is written as it stands in the page source, so the ampersand between parameters is
// already &amp;. Rows that leave out picture get true.
struct LinkCase {
    const char* name;
    const char* description;
    const char* href;
    bool picture = true;
};

// The query values arrive whole whatever the product's name holds: nothing
// in them can end the attribute, start a fragment or add a parameter.
TEST(EmailAFriendLink, QueryValuesAreEncodedAndTheAttributeEscaped) {
    // The extension is replaced, so Rose.tif asks for Rose.jpg. Accented letters are encoded byte
    // by byte from UTF-8, which turns one letter into %C3%A9. Without a picture the img parameter
    // stays, with no value.
    const LinkCase cases[] = {
        {"Rose.jpg", "Red rose", "EmailMe.php?img=Rose.jpg&amp;desc=Red%20rose"},
        {"Rose.tif", "", "EmailMe.php?img=Rose.jpg&amp;desc="},
        {"A#1.jpg", "x&y=z", "EmailMe.php?img=A%231.jpg&amp;desc=x%26y%3Dz"},
        {"Ann's.jpg", "the \"best\" <b>",
         "EmailMe.php?img=Ann%27s.jpg&amp;desc=the%20%22best%22%20%3Cb%3E"},
        {"Cafe.jpg", "\xC3\xA9t\xC3\xA9", "EmailMe.php?img=Cafe.jpg&amp;desc=%C3%A9t%C3%A9"},
        // No picture: the form is asked for none.
        {"Rose.jpg", "Red rose", "EmailMe.php?img=&amp;desc=Red%20rose", false},
        {"Rose", "", "EmailMe.php?img=&amp;desc=", false},
    };
    Settings settings = settings::factorySettings();
    for (const LinkCase& c : cases) {
        const QString link = EmailAFriendHTML(settings, QString::fromUtf8(c.name),
                                              QString::fromUtf8(c.description), c.picture);
        EXPECT_EQ(link, QStringLiteral("<a href=\"") + QString::fromUtf8(c.href) +
                            QStringLiteral("\">Email a Friend</a>\r"))
            << c.name;
    }
}

TEST(EmailAFriendPages, SentMeCarriesTheMerchantTextsAsPhpLiterals) {
    Settings settings = settings::factorySettings();
    settings.set(keys::shoppingcart::EAFfromEmail, QStringLiteral("shop@example.com"));
    // A single-quoted PHP string expands no variables, so $x passes unchanged; only the quote and
    // the backslash gain a backslash.
    settings.set(keys::shoppingcart::EAFsubjectEmail, QStringLiteral("It's \\ $x"));
    const QString page = sentMePage(settings, PageFrame{});
    EXPECT_TRUE(page.contains(QStringLiteral("$mxSubject = 'It\\'s \\\\ $x';")));
    EXPECT_FALSE(page.contains(QStringLiteral("Bcc:")));
    settings.set(keys::shoppingcart::EAFbcc, true);
    settings.set(keys::shoppingcart::EAFbccEmail, QStringLiteral("o'k@example.com"));
    // The line ends are removed when the PHP runs, because a line end inside the address would
    // begin a new mail header. The quote in o'k is escaped for the literal as above.
    EXPECT_TRUE(sentMePage(settings, PageFrame{})
                    .contains(QStringLiteral("'Bcc: ' . str_replace([\"\\r\", \"\\n\"], '', "
                                             "'o\\'k@example.com')")));
}

// The form's labels and the link's caption are the merchant's markup: tags
// pass, a typed line end shows as a break and other letters as references;
// the message box starts with its text, which cannot end the box.
TEST(EmailAFriendPages, FormTextsKeepToTheirPlaceInThePage) {
    namespace sc = keys::shoppingcart;
    const struct {
        settings::Key<QString> key;
        const char* value;
        const char* shown;
    } cases[] = {
        {sc::EAFrecName, "<i>To</i>\r\xC3\xA9", "<b><i>To</i><BR>&#233;</b>"},
        {sc::EAFrecEmail, "Mail\r", "<b>Mail<BR></b><br>"},
        {sc::EAFyourName, "Me\r", "<b>Me<BR></b><br>"},
        {sc::EAFyourEmail, "From\r", "<b>From<BR></b><br>"},
        {sc::EAFpersonalMsg, "Hi</textarea>\r",
         "<b>Hi</textarea><BR></b><br>\n</TD>\n<TD align=\"left\" width=\"66%\" "
         "valign=\"top\">\n<textarea name=\"optmsg\" cols=\"30\" rows=\"7\" "
         "wrap=\"virtual\">Hi&lt;/textarea&gt;\r</textarea>"},
        {sc::EAFsendButton, "Send \"now\"",
         "<input type=\"submit\" value=\"Send &quot;now&quot;\">"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // Fresh settings for each row keep one row's text from showing up in the next row's page.
        Settings settings = settings::factorySettings();
        settings.set(c.key, QString::fromUtf8(c.value));
        EXPECT_TRUE(emailMePage(settings, PageFrame{}, {}).contains(QString::fromUtf8(c.shown)));
    }
    Settings settings = settings::factorySettings();
    // The button's key also supplies the link's caption. There it is markup, so the line end
    // becomes a break and \xE9, code 233, becomes &#233;, whereas in the button's value attribute
    // quotes are escaped.
    settings.set(sc::EAFsendButton, QStringLiteral("Tell\r\xE9"));
    EXPECT_EQ(EmailAFriendHTML(settings, QStringLiteral("a.jpg"), QStringLiteral("b")),
              QStringLiteral("<a href=\"EmailMe.php?img=a.jpg&amp;desc=b\">Tell<BR>&#233;</a>\r"));
}

} // namespace
} // namespace merxly::site::pages
