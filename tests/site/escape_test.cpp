#include "site/escape/escape.h"

#include "base/html_text.h"
#include "base/text_helpers.h"
#include "site/js_literal.h"
#include "site/scripts/php_literal.h"

#include <gtest/gtest.h>

#include <functional>

namespace merxly::site {
namespace {

struct Case {
    const char* in;
    const char* out;
};

void expectAll(const std::function<QString(const QString&)>& escaper,
               std::initializer_list<Case> cases) {
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(escaper(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

TEST(EscapeTest, HtmlTextShowsEveryMarkupCharacterAsTyped) {
    expectAll(escape::html, {
                                {"", ""},
                                {"Hats & Caps", "Hats &amp; Caps"},
                                {"<b>bold</b>", "&lt;b&gt;bold&lt;/b&gt;"},
                                {"</script>", "&lt;/script&gt;"},
                                {"say \"hi\"", "say &quot;hi&quot;"},
                                {"Kid's", "Kid&#39;s"},
                                {"&lt;", "&amp;lt;"},
                                {"caf\xc3\xa9", "caf&#233;"},
                                {"\xf0\x9f\x8e\xa9 hat", "&#127913; hat"},
                                {"back\\slash", "back\\slash"},
                                {"one\rtwo\n", "one\rtwo\n"},
                            });
}

TEST(EscapeTest, AttributeValuesStayOnTheirTag) {
    expectAll(escape::attribute, {
                                     {"", ""},
                                     {"a\" onclick=\"x", "a&quot; onclick=&quot;x"},
                                     {"a' onclick='x", "a&#39; onclick=&#39;x"},
                                     {"<>&", "&lt;&gt;&amp;"},
                                     {"one\r\ntwo\tthree", "one&#13;&#10;two&#9;three"},
                                     {"caf\xc3\xa9", "caf&#233;"},
                                 });
}

// The page keeps the apostrophe: a backslash before it would show as typed.
TEST(EscapeTest, MarkupPassesTheMerchantsTagsAndKeepsApostrophes) {
    expectAll(escape::markup, {
                                  {"", ""},
                                  {"Kid's Hats", "Kid's Hats"},
                                  {"<b>Sale</b> & <a href=\"x.html\">more</a>",
                                   "<b>Sale</b> & <a href=\"x.html\">more</a>"},
                                  {"say \"hi\"", "say \"hi\""},
                                  {"a---b", "a\"b"},
                                  {"caf\xc3\xa9 au lait", "caf&#233; au lait"},
                                  {"one\rtwo", "one<BR>two"},
                                  {"one\r\ntwo", "one<BR>two"},
                                  {"one\ntwo", "onetwo"},
                                  {"&lt;tag&gt;", "&lt;tag&gt;"},
                                  {"&#39;quoted&#39;", "'quoted'"},
                                  {"&amp;#39;", "&amp;#39;"},
                                  {"back\\slash", "back\\slash"},
                              });
}

TEST(EscapeTest, MarkupInScriptCannotEndItsString) {
    expectAll(escape::markupInScript, {
                                          {"", ""},
                                          {"Kid's Hats", "Kid\\'s Hats"},
                                          {"&#39;", "\\'"},
                                          {"<b>Sale</b>", "<b>Sale<\\/b>"},
                                          {"</script><script>", "<\\/script><script>"},
                                          {"ends in \\", "ends in \\\\"},
                                          {"\\'", "\\\\\\'"},
                                          {"say \"hi\"", "say \"hi\""},
                                          {"a---b", "a\"b"},
                                          {"caf\xc3\xa9", "caf&#233;"},
                                          {"one\r\ntwo\nthree", "one<BR>twothree"},
                                      });
}

TEST(EscapeTest, JavaScriptStringsHoldTheTextExactly) {
    expectAll(escape::jsString, {
                                    {"", ""},
                                    {"plain text", "plain text"},
                                    {"Kid's", "Kid\\'s"},
                                    {"say \"hi\"", "say \\\"hi\\\""},
                                    {"back\\slash", "back\\\\slash"},
                                    {"ends in \\", "ends in \\\\"},
                                    {"one\r\ntwo\tthree", "one\\r\\ntwo\\tthree"},
                                    {"</script><b>", "<\\/script><b>"},
                                    {"<!--", "<\\!--"},
                                    {"a/b!", "a/b!"},
                                    {"bell\x07", "bell\\x07"},
                                    {"line\xe2\x80\xa8sep\xe2\x80\xa9", "line\\u2028sep\\u2029"},
                                    {"caf\xc3\xa9", "caf\xc3\xa9"},
                                });
}

TEST(EscapeTest, NumbersAreValidLiteralsInTheCLocale) {
    expectAll(escape::jsNumber,
              {
                  {"", "0"},           {"   ", "0"},   {"abc", "0"},    {"12abc", "0"},
                  {"1;alert(1)", "0"}, {"0x10", "0"},  {"inf", "0"},    {"nan", "0"},
                  {"0", "0"},          {"12", "12"},   {" 12 ", "12"},  {"2.50", "2.50"},
                  {"-3.5", "-3.5"},    {"3,5", "3.5"}, {"1,2,3", "0"},  {"007", "7"},
                  {".5", "0.5"},       {"+4", "4"},    {"1e3", "1000"},
              });
}

TEST(EscapeTest, PhpStringsHoldTheTextExactly) {
    expectAll(escape::phpString, {
                                     {"", ""},
                                     {"secret", "secret"},
                                     {"it's", "it\\'s"},
                                     {"back\\slash", "back\\\\slash"},
                                     {"\\'; system('x'); '", "\\\\\\'; system(\\'x\\'); \\'"},
                                     {"?> <?php", "?> <?php"},
                                     {"$var \"q\"", "$var \"q\""},
                                 });
}

TEST(EscapeTest, VbScriptStringsHoldTheTextExactly) {
    expectAll(escape::vbString, {
                                    {"", ""},
                                    {"plain", "plain"},
                                    {"say \"hi\"", "say \"\"hi\"\""},
                                    {"it's", "it's"},
                                    {"one\r\ntwo", "one\" & vbCr & \"\" & vbLf & \"two"},
                                    {"50%> off", "50%\" & \"> off"},
                                });
}

TEST(EscapeTest, UrlQueryValuesKeepSlashAndApostrophe) {
    expectAll(escape::urlQueryValue, {
                                         {"", ""},
                                         {"  Blue Hat  ", "Blue%20Hat"},
                                         {"a#b?c=d&e", "a%23b%3Fc%3Dd%26e"},
                                         {"tab\there", "tab%09here"},
                                         {"\"<>^{}[]|", "%22%3C%3E%5E%7B%7D%5B%5D%7C"},
                                         {"50%/+'", "50%/+'"},
                                         {"caf\xc3\xa9", "caf\xc3\xa9"},
                                     });
}

TEST(EscapeTest, UrlLinkNamesAlsoEncodeSlashAndApostrophe) {
    expectAll(escape::urlLinkName, {
                                       {"", ""},
                                       {"  My Photo #1.jpg  ", "My%20Photo%20%231.jpg"},
                                       {"a/b?c=d&e", "a%2Fb%3Fc%3Dd%26e"},
                                       {"it's", "it%27s"},
                                       {"50%", "50%"},
                                   });
}

TEST(EscapeTest, CleanEscapesOnlyDoubleQuotes) {
    expectAll(escape::clean,
              {
                  {"", ""},
                  {"bgcolor=\"#FFFFFF\" class=\"x\"", "bgcolor=\\\"#FFFFFF\\\" class=\\\"x\\\""},
                  {"no quotes \\ here", "no quotes \\ here"},
              });
}

// The helpers that the generators use today give the same results for the
// texts a merchant ordinarily types, so moving a caller changes no page.
TEST(EscapeTest, AgreesWithTodaysHelpersOnOrdinaryText) {
    const char* ordinary[] = {
        "",
        "Hats",
        "Summer Sale 2024",
        "Blue hat, size 7 (large)",
        "caf\xc3\xa9 cr\xc3\xa8me",
        "50% off",
        "Price: $12.50",
        "one\rtwo",
        "<b>bold</b> & more",
        "say \"hi\"",
    };
    for (const char* raw : ordinary) {
        const QString text = QString::fromUtf8(raw);
        SCOPED_TRACE(raw);
        EXPECT_EQ(escape::html(text), shoppingcart::EncodingToHTMLfull(text));
        EXPECT_EQ(escape::markup(text), shoppingcart::EncodingToHTMLpartial(text));
        EXPECT_EQ(u'\'' + escape::phpString(text) + u'\'', scripts::phpSingleQuoted(text));
        EXPECT_EQ(escape::urlLinkName(text), prefs::URLEncode(text));
        if (!text.contains(QStringLiteral("</"))) {
            EXPECT_EQ(escape::markupInScript(text), shoppingcart::EncodingToHTMLpartial(text));
        }
        EXPECT_EQ(u'"' + escape::jsString(text) + u'"', jsDoubleQuoted(text));
    }
    // Without "/" and the apostrophe the two URL encoders agree.
    for (const char* raw : {"  Blue Hat #2 ", "a?b=c&d", "[x] {y} |z| ^"}) {
        const QString text = QString::fromUtf8(raw);
        EXPECT_EQ(escape::urlQueryValue(text), prefs::URLEncode(text));
    }
    // Where they part, the mended context shows: the page keeps the
    // apostrophe, the script string gets the backslash.
    EXPECT_EQ(escape::markup(QStringLiteral("Kid's")), QStringLiteral("Kid's"));
    EXPECT_EQ(escape::markupInScript(QStringLiteral("Kid's")),
              shoppingcart::EncodingToHTMLpartial(QStringLiteral("Kid's")));
}

} // namespace
} // namespace merxly::site
