/*
 * Checks that text becomes a PHP single-quoted literal in which only backslashes and single quotes
 * gain a backslash, while dollar signs, double quotes and a raw carriage return pass through
 * unchanged.
 */
#include "site/scripts/php_literal.h"

#include <gtest/gtest.h>

namespace merxly::site::scripts {
namespace {

TEST(PhpLiteralTest, QuotesAndEscapesOnlyBackslashAndQuote) {
    struct Case {
        QString text;
        QString literal;
    } const cases[] = {
        {"", "''"},
        {"qjz", "'qjz'"},
        {"it's", R"('it\'s')"},
        {R"(C:\dir\)", R"('C:\\dir\\')"},
        {R"(\')", R"('\\\'')"},
        {R"("$x" {$y})", R"('"$x" {$y}')"},
        {"line\rend", "'line\rend'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(phpSingleQuoted(c.text), c.literal) << c.text.toStdString();
}

} // namespace
} // namespace merxly::site::scripts
