#include "site/scripts/coupon_check.h"

#include <gtest/gtest.h>

using merxly::site::scripts::Coupon;
using merxly::site::scripts::CreateCouponPHP;
using merxly::site::scripts::CreateCouponTxt;
using merxly::site::scripts::LoadCoupon;

namespace {

TEST(CouponList, WritesOneCrLfLinePerNamedCoupon) {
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

TEST(CouponScript, ChoosesWhereTheListIsRead) {
    struct Case {
        QString field;
        QString pathLine;
    };
    const Case cases[] = {
        {"", "        $filename = '../coupon.txt';"},
        {" Coupon.TXT ", "        $filename = '../ Coupon.TXT ';"},
        {"data/list.txt", "        $filename = 'data/list.txt';"},
        {"/srv/private/o'neil\\$x.txt", "        $filename = '/srv/private/o\\'neil\\\\$x.txt';"},
    };
    for (const Case& c : cases) {
        const auto script = CreateCouponPHP(c.field);
        ASSERT_TRUE(script.problem.isEmpty()) << qPrintable(c.field);
        EXPECT_EQ(script.text.split(u'\n').at(2), c.pathLine) << qPrintable(c.field);
        EXPECT_TRUE(script.text.startsWith(u"<?php\nfunction check_value_in_database($s) {\n"));
        EXPECT_TRUE(script.text.endsWith(u"}\n?>\n"));
    }
}

TEST(CouponScript, RefusesALineBreakInThePath) {
    const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("b");
    for (const QString& path : {QStringLiteral("a\rb"), QStringLiteral("a\nb"), withNul}) {
        const auto script = CreateCouponPHP(path);
        EXPECT_FALSE(script.problem.isEmpty());
        EXPECT_TRUE(script.text.isEmpty());
    }
}

} // namespace
