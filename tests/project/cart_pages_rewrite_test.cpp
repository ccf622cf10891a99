/*
 * Runs rewriteCartPages on small projects in a temporary home and inspects the files it leaves.
 * Each test points both folder settings at a site, creates the category folders by hand in place
 * of a publish, and reads the returned list of problems, which is empty on success. The coupon
 * source files lie in the configuration folder, apart from the site that receives the results.
 * Category folders are numbered by position in RollList, so the order of appending decides which
 * catN belongs to whom.
 */
#include "platform/app_paths.h"
#include "project/adhoc_sample.h"
#include "settings/factory_defaults.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/money/coupons.h"
#include "settings/keys/page/logo_and_cells.h"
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

    // QFile does not create missing parent folders, hence the mkpath. The file is closed when the
    // helper returns, so its bytes are on disk before the code under test reads them. A failed
    // ASSERT_TRUE leaves only this helper: the calling test is marked as failed but runs on.
    void writeFile(const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
};

// "Create Coupon File" brings the coupon entry and the coupon files to every
// category the last run published, without a full publish, and writes
// nothing beside the site: the output folder's parent holds the merchant's
// own files. The list goes in as the file the scripts read, and a plain
// list an earlier publish left in the site goes.
TEST_F(CartPagesRewriteTest, RewritesEachCategorysCartPagesInsideTheSite) {
    model::Project project;
    project.settings = settings;
    for (const char* name : {"Hats", "Locked", "Gloves"}) {
        auto roll = std::make_shared<model::Roll>();
        roll->RollMainName = name;
        // Locked is second in the list and so owns cat1. Its folder is created like the others, so
        // the missing cart page checked below is due to the lock and not to a missing folder.
        if (QByteArray(name) == "Locked")
            roll->RollLock = "Yes";
        project.RollList.append(roll);
    }
    for (const char* folder : {"site/cat0", "site/cat1", "site/cat2"})
        QDir().mkpath(path(folder));
    // Outside a run both folder settings hold the site root.
    project.settings.set(keys::Main2::outputfolderText, path("site"));
    project.settings.set(keys::prefs::outfield, path("site"));
    project.settings.set(keys::shoppingcart::CouponsEnabled, true);
    writeFile(path("coupon.txt"), "mine");
    const QString config = platform::AppPaths::configFolder();
    writeFile(
        QDir(config).filePath("coupon.txt"),
        site::scripts::CreateCouponTxt({{"SAVE5", "Amount Off", "5", "12/31/2099"}}).toUtf8());
    writeFile(QDir(config).filePath("coupon.php"),
              site::scripts::CreateCouponPHP({}).text.toUtf8());
    // The code differs from the SAVE5 list in the configuration folder, so old content carried
    // over would show up in the comparison with coupon-list.php.
    writeFile(path("site/coupon.txt"), "OLD,1,5,12/31/2099\r\n");

    const QStringList problems = rewriteCartPages(project);
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
    for (const char* file :
         {"site/cat0/viewcart.html", "site/cat0/checkout.html", "site/cat0/checkout1.html",
          "site/cat0/coupon.php", "site/cat2/viewcart.html", "site/cat2/checkout1.html",
          "site/coupon-list.php", "site/.htaccess"})
        EXPECT_TRUE(QFileInfo::exists(path(file))) << file;
    EXPECT_FALSE(QFileInfo::exists(path("site/coupon.txt")));
    QFile list(path("site/coupon-list.php"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(
        list.readAll(),
        site::scripts::CreateCouponListPHP(
            site::scripts::CreateCouponTxt({{"SAVE5", "Amount Off", "5", "12/31/2099"}}).toUtf8()));
    EXPECT_FALSE(QFileInfo::exists(path("site/cat1/viewcart.html")));
    EXPECT_FALSE(QFileInfo::exists(path("site/viewcart.html")));
    EXPECT_FALSE(QFileInfo::exists(path(".htaccess")));
    // QDir::Files leaves out hidden files, which is why .htaccess is checked separately above. The
    // one file allowed here is the merchant's own, and its content is compared next.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{"coupon.txt"});
    QFile mine(path("coupon.txt"));
    ASSERT_TRUE(mine.open(QIODevice::ReadOnly));
    EXPECT_EQ(mine.readAll(), "mine");
    QFile cart(path("site/cat0/viewcart.html"));
    ASSERT_TRUE(cart.open(QIODevice::ReadOnly));
    EXPECT_TRUE(cart.readAll().contains("checkIt"));
    // Whatever the rewrite does with this setting, the caller must find the site root in it
    // afterwards.
    EXPECT_EQ(project.settings.get(keys::prefs::outfield), path("site"));
}

// The title cells' colour is typed by the merchant: a quote in it stays
// inside the attribute on the rewritten pages, as on a published one.
TEST_F(CartPagesRewriteTest, TheTitleColourStaysInsideItsAttribute) {
    model::Project project;
    project.settings = settings;
    auto roll = std::make_shared<model::Roll>();
    roll->RollMainName = "Hats";
    project.RollList.append(roll);
    QDir().mkpath(path("site/cat0"));
    project.settings.set(keys::Main2::outputfolderText, path("site"));
    project.settings.set(keys::prefs::outfield, path("site"));
    project.settings.set(keys::prefs::TitleBGBox, true);
    // Pasted as it is, the first quote would end bgcolor and the rest would become an onmouseover
    // attribute.
    project.settings.set(keys::prefs::TitleBG, QStringLiteral("c7c7c7\" onmouseover=\"x"));

    const QStringList problems = rewriteCartPages(project);
    EXPECT_TRUE(problems.isEmpty()) << qPrintable(problems.join(u'\n'));
    for (const char* file : {"site/cat0/viewcart.html", "site/cat0/checkout.html"}) {
        QFile page(path(file));
        ASSERT_TRUE(page.open(QIODevice::ReadOnly)) << file;
        const QByteArray text = page.readAll();
        // Both quotes come out as &quot; and a # is put before the value, so the whole text
        // remains one attribute value.
        EXPECT_TRUE(text.contains("bgcolor=\"#c7c7c7&quot; onmouseover=&quot;x\"")) << file;
        EXPECT_FALSE(text.contains("onmouseover=\"")) << file;
    }
}

TEST_F(CartPagesRewriteTest, WithoutAPublishedFolderNothingIsWritten) {
    model::Project project;
    project.settings = settings;
    project.RollList.append(std::make_shared<model::Roll>());
    // An empty folder, a relative one and an absolute one that does not exist are each refused
    // with exactly one problem.
    for (const QString& folder : {QString(), QString("site"), path("nowhere")}) {
        project.settings.set(keys::Main2::outputfolderText, folder);
        project.settings.set(keys::prefs::outfield, folder);
        EXPECT_EQ(rewriteCartPages(project).size(), 1) << qPrintable(folder);
    }
    // The refusal must not create the folder it was given.
    EXPECT_FALSE(QFileInfo::exists(path("nowhere")));
}

} // namespace
} // namespace merxly::project
