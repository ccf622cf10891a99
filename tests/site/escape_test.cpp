/*
 * Feeds the site's text escapers tables of inputs and exact outputs, one table or more for each
 * kind of place that text can land in: page text, attributes, script, PHP and VBScript strings,
 * XML and URLs. A table goes through expectAll, which decodes both columns as UTF-8 and names the
 * failing input. Later tests run related escapers side by side on the same text and check where
 * they agree and where they part, so a change to one escaper can fail a test that is named after
 * another. The tests share no state, and their order does not matter.
 */
#include "site/escape/escape.h"

#include <gtest/gtest.h>

#include <functional>

namespace merxly::site {
namespace {

// Both columns are byte literals read as UTF-8, so é is written \xc3\xa9. A hex escape swallows
// hex digits that follow it directly: "cr\xc3\xa8me" works because m is not one, while a following
// e would need the literal split in two.
struct Case {
    const char* in;
    const char* out;
};

// Takes a callable, so an escaper can be passed by its bare name, and a braced list, so a table
// can stand inside the call.
void expectAll(const std::function<QString(const QString&)>& escaper,
               std::initializer_list<Case> cases) {
    // The binding goes by position: swapping the fields of Case would compile and turn the tables
    // round.
    for (const auto& [in, out] : cases) {
        // The trace puts the input into the failure message, since the line number is the same for
        // every row.
        SCOPED_TRACE(in);
        // EXPECT lets the rows after a failing one still run.
        EXPECT_EQ(escaper(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

// An entity that was typed is text too, so "&lt;" becomes "&amp;lt;" and shows as typed.
// Characters beyond ASCII become decimal references: é is U+00E9, hence &#233;. The hat is
// U+1F3A9, which QString holds as two UTF-16 units, yet it has to come out as the one reference
// &#127913;. Escaping unit by unit would give two invalid ones. Backslashes and line breaks pass
// unchanged.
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

// Both kinds of quote are escaped, so the value holds whichever quote the tag uses. Line breaks
// and tabs become references as well, because a browser turns a raw CR LF in the page into a
// single LF before it reads the value.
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
    // Three hyphens stand for a double quote. A carriage return becomes <BR> and a line feed is
    // dropped, so CR LF gives one break and a lone LF none. "&#39;" is decoded to an apostrophe,
    // but "&amp;#39;" stays, as it shows the reference itself and decoding twice would lose that.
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

// The result belongs between single quotes, so double quotes pass. Order matters: "&#39;" must be
// decoded before apostrophes are escaped, or a bare apostrophe would come out, and backslashes
// must be doubled before an apostrophe gets its own. So \' becomes \\\', which the script reads
// back as \'. "</" becomes "<\/", which the script reads as "</" while the browser finds no
// closing tag in it.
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

// Both quotes are escaped, so the text fits either kind of script string. "<!--" is broken up
// because a browser gives it a meaning of its own inside a script element, while a "!" elsewhere
// stays. U+2028 and U+2029 count as line ends in older JavaScript and would cut the literal there.
// é stays as it is, since a script string does not decode HTML references.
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

// Text that is not one whole number gives "0", so "1;alert(1)" brings no code into the script. A
// single comma is read as the decimal point, and two commas make the text no number. "007" loses
// its zeros because a script may read a leading zero as octal. "inf" and "nan" need refusing on
// purpose, as Qt's own number parsing accepts them. "2.50" keeps its last zero, while "1e3" is
// written out.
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

// In a single-quoted PHP string just the backslash and the apostrophe are special, so $var, double
// quotes and even "?>" pass as they are. The result must not go between double quotes, where $var
// would be replaced.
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

// VBScript has no escape character: a quote is doubled, and a line break closes the string, joins
// vbCr or vbLf and opens it again. The result is therefore the inside of an expression and needs
// the caller's quotes around it. "%>" is split between two strings because it would end the ASP
// block even within quotes.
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

// The input is taken as plain text, so an entity in it is escaped again. Quotes, the carriage
// return and é are legal in character data and stay.
TEST(EscapeTest, XmlTextEscapesOnlyWhatEndsCharacterData) {
    expectAll(escape::xmlText, {
                                   {"", ""},
                                   {"Tea & Cakes", "Tea &amp; Cakes"},
                                   {"<b>x</b>", "&lt;b&gt;x&lt;/b&gt;"},
                                   {"&amp;", "&amp;amp;"},
                                   {"it's \"new\"\r\u00e9", "it's \"new\"\r\u00e9"},
                               });
}

// Spaces at the ends are trimmed before the encoding, or they would turn into %20. The percent
// sign passes as typed, so a value that is already encoded is not encoded a second time.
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

// Differs from urlQueryValue in two characters here: the slash becomes %2F and the apostrophe %27.
TEST(EscapeTest, UrlLinkNamesAlsoEncodeSlashAndApostrophe) {
    expectAll(escape::urlLinkName, {
                                       {"", ""},
                                       {"  My Photo #1.jpg  ", "My%20Photo%20%231.jpg"},
                                       {"a/b?c=d&e", "a%2Fb%3Fc%3Dd%26e"},
                                       {"it's", "it%27s"},
                                       {"50%", "50%"},
                                   });
}

// Follows JavaScript's unescape, where %XX is one character code and not a UTF-8 byte: %E9 alone
// is é, and %u20AC is the euro sign. Incomplete sequences stay as typed. The text is read once, so
// "%2541" gives "%41" and not "A".
TEST(EscapeTest, ScriptUnescapingReadsWhatTheBrowsersUnescapeReads) {
    expectAll(escape::scriptUnescaped, {
                                           {"", ""},
                                           {"My%20Photo%20%231.jpg", "My Photo #1.jpg"},
                                           {"%3Cimg%20src%3D%22x%22%3E", "<img src=\"x\">"},
                                           {"caf%E9 %u20AC", "caf\xc3\xa9 \xe2\x82\xac"},
                                           {"50% off", "50% off"},
                                           {"100%", "100%"},
                                           {"%u12", "%u12"},
                                           {"%zz%2", "%zz%2"},
                                           {"%2541", "%41"},
                                       });
    // What the cart encodes for a link name it reads back whole.
    for (const char* raw : {"  a/b?c=d&e ", "it's \"<>\"", "Caf\xc3\xa9 [1] {2} |3| ^"}) {
        // The samples hold no percent sign: urlLinkName passes it unencoded, so a typed "%23"
        // would come back as "#". The comparison trims because the encoder does.
        const QString text = QString::fromUtf8(raw);
        EXPECT_EQ(escape::scriptUnescaped(escape::urlLinkName(text)), text.trimmed());
    }
}

// Unlike the two encoders above, this one encodes the percent and plus signs, so text that is
// already encoded would be encoded again. Trimming comes first: in "two\r\nlines\n" the last line
// feed goes, while the inner CR LF becomes %0D%0A. With quotes and backslashes encoded too, the
// result needs no further script escaping.
TEST(EscapeTest, UrlValuesInScriptsCannotEndTheStringOrAttribute) {
    expectAll(escape::urlValueInScript, {
                                            {"", ""},
                                            {"  Blue Hat  ", "Blue%20Hat"},
                                            {"it's", "it%27s"},
                                            {"a\\b", "a%5Cb"},
                                            {"say \"hi\"", "say%20%22hi%22"},
                                            {"two\r\nlines\n", "two%0D%0Alines"},
                                            {"a#b?c=d&e", "a%23b%3Fc%3Dd%26e"},
                                            {"50%/+", "50%25/%2B"},
                                        });
}

// A backslash passes here and is doubled by jsString, so the two cannot stand in for each other.
TEST(EscapeTest, CleanEscapesOnlyDoubleQuotes) {
    expectAll(escape::clean,
              {
                  {"", ""},
                  {"bgcolor=\"#FFFFFF\" class=\"x\"", "bgcolor=\\\"#FFFFFF\\\" class=\\\"x\\\""},
                  {"no quotes \\ here", "no quotes \\ here"},
              });
}

// The tables the page helpers these escapers replaced were held to; each
// now holds for the escaper of its context.
TEST(EscapeTest, LinkNamesTrimAndEncodeOnlyTheirList) {
    // Tabs and line breaks at the ends are trimmed; inside the name a tab becomes %09, but a
    // carriage return is not on the list and passes.
    expectAll(escape::urlLinkName, {
                                       {"", ""},
                                       {"  My Photo #1.jpg  ", "My%20Photo%20%231.jpg"},
                                       {"a/b?c=d&e", "a%2Fb%3Fc%3Dd%26e"},
                                       {"50%", "50%"},
                                       {"it's", "it%27s"},
                                       {"two\twords", "two%09words"},
                                       {"\t\r\n name \r\n", "name"},
                                       {"\"<>^{}[]|", "%22%3C%3E%5E%7B%7D%5B%5D%7C"},
                                       {"a+b:c;d,e\\f", "a+b:c;d,e\\f"},
                                       {"line\rbreak", "line\rbreak"},
                                       {"Caf\xc3\xa9", "Caf\xc3\xa9"},
                                       {"%23", "%23"},
                                   });
}

// The merchant's markup in page text and in a script string differ only in
// the apostrophe (and in what guards the script string).
TEST(EscapeTest, MarkupInPageTextAndInScriptStrings) {
    // The script column differs from the page column in three rows: "men's", the typed "&#39;",
    // and the closing tag, whose slash gets a backslash.
    const struct {
        const char* in;
        const char* page;
        const char* script;
    } cases[] = {
        {"", "", ""},
        {"men's", "men's", "men\\'s"},
        {"<b>bold</b> &lt; & >", "<b>bold</b> &lt; & >", "<b>bold<\\/b> &lt; & >"},
        {"say \"hi\"", "say \"hi\"", "say \"hi\""},
        {"a---b", "a\"b", "a\"b"},
        {"caf\xc3\xa9", "caf&#233;", "caf&#233;"},
        {"one\rtwo", "one<BR>two", "one<BR>two"},
        {"one\r\ntwo", "one<BR>two", "one<BR>two"},
        {"one\ntwo", "onetwo", "onetwo"},
        {"typed &#39;", "typed '", "typed \\'"},
        {"\xf0\x9f\x98\x80", "&#128512;", "&#128512;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(escape::markup(QString::fromUtf8(c.in)), QString::fromUtf8(c.page));
        EXPECT_EQ(escape::markupInScript(QString::fromUtf8(c.in)), QString::fromUtf8(c.script));
    }
    // html on similar text, for contrast: tags are escaped instead of passed, and the carriage
    // return stays instead of becoming <BR>.
    EXPECT_EQ(escape::html(QString::fromUtf8("<a href=\"x\">men's & caf\xc3\xa9</a>\r")),
              QStringLiteral("&lt;a href=&quot;x&quot;&gt;men&#39;s &amp; caf&#233;&lt;/a&gt;\r"));
}

// The raw literals show the output as the script or PHP will read it, without C++'s own doubling
// of backslashes.
TEST(EscapeTest, NothingEndsAScriptOrPhpStringEarly) {
    expectAll(escape::jsString, {
                                    {"plain text", "plain text"},
                                    {"say \"hi\"", R"(say \"hi\")"},
                                    {"back\\slash", R"(back\\slash)"},
                                    {"it's", R"(it\'s)"},
                                    {"one\r\ntwo\tthree", R"(one\r\ntwo\tthree)"},
                                    {"</script><b>", R"(<\/script><b>)"},
                                    {"a/b", "a/b"},
                                    {"bell\x07", R"(bell\x07)"},
                                    {"line\xe2\x80\xa8sep", R"(line\u2028sep)"},
                                    {"caf\xc3\xa9", "caf\xc3\xa9"},
                                });
    expectAll(escape::phpString, {
                                     {"qjz", "qjz"},
                                     {"it's", R"(it\'s)"},
                                     {R"(C:\dir\)", R"(C:\\dir\\)"},
                                     {R"(\')", R"(\\\')"},
                                     {R"("$x" {$y})", R"("$x" {$y})"},
                                     {"line\rend", "line\rend"},
                                 });
}

// Ordinary text, as a merchant types it, comes out alike whichever of the
// related escapers a generator names.
TEST(EscapeTest, RelatedEscapersAgreeOnOrdinaryText) {
    // The list leaves out apostrophes, backslashes, line feeds and tabs, since the escapers
    // compared below treat those differently.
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
        // Skips the bold row, whose "</b>" becomes "<\/b>" in the script string.
        if (!text.contains(QStringLiteral("</"))) {
            EXPECT_EQ(escape::markupInScript(text), escape::markup(text));
        }
        // On these rows the two differ in the carriage return alone: html keeps it and attribute
        // writes &#13;. A row with a tab or line feed would need the same treatment.
        EXPECT_EQ(escape::attribute(text), escape::html(text).replace(u'\r', "&#13;"));
    }
    // Without "/" and the apostrophe the two URL encoders agree.
    for (const char* raw : {"  Blue Hat #2 ", "a?b=c&d", "[x] {y} |z| ^"}) {
        const QString text = QString::fromUtf8(raw);
        EXPECT_EQ(escape::urlQueryValue(text), escape::urlLinkName(text));
    }
    // Where they part, the context shows: the page keeps the apostrophe,
    // the script string gets the backslash.
    EXPECT_EQ(escape::markup(QStringLiteral("Kid's")), QStringLiteral("Kid's"));
    EXPECT_EQ(escape::markupInScript(QStringLiteral("Kid's")), QStringLiteral("Kid\\'s"));
}

} // namespace
} // namespace merxly::site
