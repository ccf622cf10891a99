/*
 * Checks the coupon list in its forms: CreateCouponTxt turns coupons into comma-separated text,
 * LoadCoupon turns such text back into coupons, and CreateCouponListPHP wraps the list's bytes in
 * a PHP file. CreateCouponPHP makes the script that reads the published list, or returns a problem
 * and no text when the path cannot be used.
 */
#include "site/scripts/coupon_check.h"

#include <gtest/gtest.h>

using merxly::site::scripts::Coupon;
using merxly::site::scripts::CreateCouponListPHP;
using merxly::site::scripts::CreateCouponPHP;
using merxly::site::scripts::CreateCouponTxt;
using merxly::site::scripts::LoadCoupon;

namespace {

TEST(CouponList, WritesOneCrLfLinePerNamedCoupon) {
    // The type is written as 1 for "Amount Off" in any letter case and as 2 for the other types
    // here, so even "Something" becomes 2. A name of spaces alone counts as no name and its coupon
    // is left out, yet " C" keeps its leading space.
    const QList<Coupon> coupons = {
        {"A", "Amount Off", "5", "06/30/2011"},
        {"   ", "Amount Off", "1", "01/01/2030"},
        {"B", "percent off", "10", "12/31/2030"},
        {" C", "AMOUNT OFF", "2.50", "1/2/2031"},
        {"D", "Something", "3", ""},
    };
    EXPECT_EQ(CreateCouponTxt(coupons), QStringLiteral("A,1,5,06/30/2011\r\nB,2,10,12/31/2030\r\n"
                                                       " C,1,2.50,1/2/2031\r\nD,2,3,\r\n"));
    EXPECT_EQ(CreateCouponTxt({}), QString());
    EXPECT_EQ(CreateCouponTxt({{"", "Amount Off", "1", "1/1/2030"}}), QString());
}

TEST(CouponList, ReadsBackWhatItWrote) {
    // The types are spelled exactly as LoadCoupon gives them back; "percent off" would return as
    // "Percent Off" and not compare equal.
    const QList<Coupon> coupons = {{"A", "Amount Off", "5", "06/30/2011"},
                                   {"B", "Percent Off", "10", "12/31/2030"},
                                   {"Kid's \"deal\" é", "Percent Off", "15", "1/1/2031"}};
    EXPECT_EQ(LoadCoupon(CreateCouponTxt(coupons)), coupons);
}

TEST(CouponList, LoadingTable) {
    struct Case {
        const char* text;
        QList<Coupon> expected;
    };
    // The type must be exactly "1" to mean an amount: " 1" with its space reads as Percent Off. A
    // missing date becomes empty, a fifth field is dropped, blank lines are skipped, a lone
    // carriage return ends a line, and a repeated name keeps both coupons in order.
    const Case cases[] = {
        {"", {}},
        {"A,1,5", {{"A", "Amount Off", "5", ""}}},
        {"A,1,5,1/1/2030\r\n\r\n\r\nB,2,3,2/2/2030\r\n",
         {{"A", "Amount Off", "5", "1/1/2030"}, {"B", "Percent Off", "3", "2/2/2030"}}},
        {"A, 1,5,x,extra", {{"A", "Percent Off", "5", "x"}}},
        {"  padded,1,1,1/1/2030  \r\n", {{"padded", "Amount Off", "1", "1/1/2030"}}},
        {"same,1,1,a\rsame,2,2,b",
         {{"same", "Amount Off", "1", "a"}, {"same", "Percent Off", "2", "b"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LoadCoupon(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Wherever the coupon window says the list is kept, the script reads the
// list the publish brings into the site, one folder up, never a plain one.
TEST(CouponScript, ReadsTheListThePublishBringsWhateverThePath) {
    for (const char* field : {"", " Coupon.TXT ", "data/list.txt", "/srv/private/o'neil\\$x.txt"}) {
        const auto script = CreateCouponPHP(QString::fromUtf8(field));
        ASSERT_TRUE(script.problem.isEmpty()) << field;
        // Index 2 is the script's third line, the first one inside check_value_in_database.
        EXPECT_EQ(script.text.split(u'\n').at(2),
                  QStringLiteral("        $contents = coupon_list_text(dirname(__DIR__));"))
            << field;
        // The plain list is named only to remove one an older publish left.
        QStringList naming;
        for (const QString& line : script.text.split(u'\n'))
            if (line.contains(QStringLiteral("coupon.txt")) && !line.trimmed().startsWith(u"//"))
                naming.append(line.trimmed());
        EXPECT_EQ(naming,
                  QStringList{QStringLiteral("coupon_list_old($root . '/coupon.txt', $text);")})
            << field;
        EXPECT_TRUE(script.text.startsWith(u"<?php\nfunction check_value_in_database($s) {\n"));
        EXPECT_TRUE(script.text.endsWith(u"}\n?>\n"));
    }
}

// The published list prints nothing and, included, gives the list's bytes:
// the nowdoc's closing name is one the list does not hold.
TEST(CouponScript, ThePublishedListHidesItsBytesBehindPhp) {
    // The last two lists hold END_OF_COUPON_LIST themselves, so another closing name has to be
    // found; the last also holds it with an X added, so trying one longer name is not enough.
    const QByteArray lists[] = {
        "",
        "A,1,5,1/1/2030\r\n",
        "no line end",
        "END_OF_COUPON_LIST,1,1,1/1/2030\r\n",
        "x\nEND_OF_COUPON_LIST;\nEND_OF_COUPON_LISTX\n",
    };
    for (const QByteArray& list : lists) {
        const QByteArray text = CreateCouponListPHP(list);
        EXPECT_TRUE(text.startsWith("<?php\n")) << list.constData();
        const qsizetype opening = text.indexOf("<<<'");
        const qsizetype named = text.indexOf("'\n", opening);
        // The 4 skips the three angle brackets and the opening quote, leaving the bare name up to
        // its closing quote.
        const QByteArray end = text.mid(opening + 4, named - opening - 4);
        EXPECT_FALSE(list.contains(end)) << list.constData();
        // The line feed in front belongs to the closing name, not to the list, so "no line end"
        // must come back without one and a list ending in CR LF must keep its own.
        const QByteArray closing = QByteArray("\n") + end + QByteArray(";\n");
        EXPECT_TRUE(text.endsWith(closing)) << list.constData();
        // PHP takes the text up to the line end before the closing name.
        const QByteArray body = text.mid(named + 2, text.size() - named - 2 - closing.size());
        EXPECT_EQ(body, list) << list.constData();
    }
}

TEST(CouponScript, RefusesALineBreakInThePath) {
    // A NUL character is refused like a line break, and a refusal leaves no partial script behind.
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    for (const QString& path : {QStringLiteral("a\rb"), QStringLiteral("a\nb"), withNul}) {
        const auto script = CreateCouponPHP(path);
        EXPECT_FALSE(script.problem.isEmpty());
        EXPECT_TRUE(script.text.isEmpty());
    }
}

} // namespace
