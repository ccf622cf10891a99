/*
 * Checks the two encodings of a user's text: the partial one leaves tags and entities working, the
 * full one turns them into visible text.
 */
#include "base/html_text.h"

#include <gtest/gtest.h>

namespace merxly::shoppingcart {
namespace {

TEST(HtmlTextTest, PartialEncodingKeepsTheUsersMarkup) {
    // A carriage return becomes a break tag and a line feed is dropped, so "\r\n" gives one break,
    // not two. The last row is a surrogate pair in a QString and must come out as one number.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"men's", "men\\'s"},
        {"<b>bold</b> &lt; & >", "<b>bold</b> &lt; & >"},
        {"say \"hi\"", "say \"hi\""},
        {"a---b", "a\"b"},
        {"caf\xc3\xa9", "caf&#233;"},
        {"one\rtwo", "one<BR>two"},
        {"one\r\ntwo", "one<BR>two"},
        {"one\ntwo", "onetwo"},
        {"typed &#39;", "typed \\'"},
        {"\xf0\x9f\x98\x80", "&#128512;"},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(EncodingToHTMLpartial(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

TEST(HtmlTextTest, FullEncodingShowsMarkupAsText) {
    // Here the carriage return stays, and the apostrophe becomes a numeric reference instead of a
    // backslash escape.
    EXPECT_EQ(EncodingToHTMLfull(QString::fromUtf8("<a href=\"x\">men's & caf\xc3\xa9</a>\r")),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;men&#39;s &amp; caf&#233;&lt;/a&gt;\r"));
}

} // namespace
} // namespace merxly::shoppingcart
