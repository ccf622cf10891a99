/*
 * Checks jsDoubleQuoted against a table of inputs and the exact JavaScript literals expected back,
 * surrounding quotes included.
 */
#include "site/js_literal.h"

#include <gtest/gtest.h>

namespace merxly::site {
namespace {

TEST(JsLiteralTest, NothingEndsTheLiteralEarly) {
    // The slash of a closing script tag gains a backslash, as it would end an enclosing script
    // element; the one in a/b stays bare.
    const std::pair<const char*, const char*> cases[] = {
        {"", R"("")"},
        {"plain text", R"("plain text")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"it's", R"("it's")"},
        {"one\r\ntwo\tthree", R"("one\r\ntwo\tthree")"},
        {"</script><b>", R"("<\/script><b>")"},
        {"a/b", R"("a/b")"},
        {"bell\x07", R"("bell\x07")"},
        {"line\xe2\x80\xa8sep", R"("line\u2028sep")"},
        {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
    };
    for (const auto& [in, out] : cases) {
        SCOPED_TRACE(in);
        EXPECT_EQ(jsDoubleQuoted(QString::fromUtf8(in)), QString::fromUtf8(out));
    }
}

} // namespace
} // namespace merxly::site
