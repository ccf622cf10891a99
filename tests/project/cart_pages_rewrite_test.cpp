#include "platform/app_paths.h"
#include "project/adhoc_sample.h"
#include "settings/factory_defaults.h"
#include "site/scripts/coupon_check.h"
#include "support/temp_home.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace merxly::project {
namespace {

class CartPagesRewriteTest : public test::TempHomeTest {
protected:
    settings::Settings settings = settings::factorySettings();

    void writeFile(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

// "Create Coupon File" brings the coupon entry and the coupon files to the
// category the last run published, without a full publish.
TEST_F(CartPagesRewriteTest, RewritesTheCategorysCartPagesWithTheCouponFiles) {
    const QString category = path("site/cat0");
    QDir().mkpath(category);
    settings.set(keys::prefs::outfield, category);
    settings.set(keys::shoppingcart::CouponsEnabled, true);
    const QString config = platform::AppPaths::configFolder();
    writeFile(
        QDir(config).filePath("coupon.txt"),
        site::scripts::CreateCouponTxt({{"SAVE5", "Amount Off", "5", "12/31/2099"}}).toUtf8());
    writeFile(QDir(config).filePath("coupon.php"),
              site::scripts::CreateCouponPHP({}).text.toUtf8());

    const QStringList problems = rewriteCartPages(settings);
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
    for (const char* file : {"site/cat0/viewcart.html", "site/cat0/checkout.html",
                             "site/cat0/checkout1.html", "site/cat0/coupon.php", "site/coupon.txt"})
        EXPECT_TRUE(QFileInfo::exists(path(file))) << file;
    QFile cart(path("site/cat0/viewcart.html"));
    ASSERT_TRUE(cart.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cart.readAll().contains("checkIt"));
    EXPECT_EQ(settings.get(keys::prefs::outfield), category);
}

TEST_F(CartPagesRewriteTest, WithoutAPublishedFolderNothingIsWritten) {
    for (const QString& folder : {QString(), path("nowhere/cat0")}) {
        settings.set(keys::prefs::outfield, folder);
        EXPECT_EQ(rewriteCartPages(settings).size(), 1) << qPrintable(folder);
    }
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
}

} // namespace
} // namespace merxly::project
