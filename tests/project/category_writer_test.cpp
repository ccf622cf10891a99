#include "platform/app_paths.h"
#include "project/category_writer.h"
#include "project/publish_run.h"
#include "settings/factory_defaults.h"
#include "settings/settings_registry.h"
#include "site/category/order_rows.h"

#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/cart.h"
#include "settings/keys/methods/google_checkout.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/product_shipping.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/watermark.h"
#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using merxly::model::Project;
using merxly::settings::Settings;

namespace merxly::project {
namespace {

class CategoryWriterTest : public test::TempHomeTest {
protected:
    Project project;
    QString site;

    CategoryWriterTest() {
        project.settings = settings::factorySettings();
        site = path(QStringLiteral("site"));
        project.settings.set(keys::Main2::outputfolderText, site);
        project.settings.set(keys::Main2::EventNameField, QStringLiteral("Shop"));
        project.settings.set(keys::prefs::spanpop, QStringLiteral("10"));
        project.RollList.clear();
    }

    // A small picture of its own colour, or nothing at the path when
    // `unreadable` (a file that is no picture).
    QString picture(const QString& name, int width, bool unreadable = false) {
        QDir().mkpath(path(QStringLiteral("pictures")));
        const QString file = path(QStringLiteral("pictures/") + name);
        if (unreadable) {
            QFile bad(file);
            EXPECT_TRUE(bad.open(QIODevice::WriteOnly));
            bad.write("not a picture");
        } else {
            QImage image(width * 2, 150, QImage::Format_RGB32);
            image.fill(QColor::fromHsv((width * 7) % 360, 200, 200));
            EXPECT_TRUE(image.save(file, "JPEG"));
        }
        return file;
    }

    // A category of `count` products with pictures; every product has the
    // first common option, every other one the second as well.
    std::shared_ptr<model::Roll> category(const QString& name, int count) {
        QStringList names;
        for (int i = 0; i < count; ++i)
            names.append(name + QString::number(i + 1) + QStringLiteral(".jpg"));
        auto roll = test::makeRoll(name, names);
        for (int i = 0; i < count; ++i) {
            roll->Rollpaths[i] = picture(names.at(i), 80 + i);
            roll->Rolloptions[i] = i % 2 ? QStringLiteral("11") : QStringLiteral("1");
        }
        return roll;
    }

    PublishResult publish() {
        PublishOptions options;
        return PublishSite(project, options, platform::noProgress());
    }

    QString read(const QString& relative) const {
        QFile file(QDir(site).filePath(relative));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }
    bool exists(const QString& relative) const {
        return QFileInfo::exists(QDir(site).filePath(relative));
    }
};

TEST_F(CategoryWriterTest, PagesOfTwentyFiveProductsAtTenAPage) {
    project.RollList.append(category(QStringLiteral("p"), 25));
    const PublishResult result = publish();
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(u'\n').toStdString();
    for (const char* file :
         {"cat0/index.html", "cat0/index1.html", "cat0/index2.html", "cat0/albums.html",
          "cat0/pages/p001.html", "cat0/pages/p0025.html", "cat0/images/p1.jpg",
          "cat0/thumbnails/p25.jpg", "cat0/includes/above.js", "cat0/includes/below.js"})
        EXPECT_TRUE(exists(QString::fromLatin1(file))) << file;
    EXPECT_FALSE(exists(QStringLiteral("cat0/index3.html")));
    EXPECT_FALSE(exists(QStringLiteral("cat0/pages/p0026.html")));
    EXPECT_TRUE(
        read(QStringLiteral("cat0/index1.html"))
            .contains(QStringLiteral("Products  <a href=\"index.html\">1-10</a>&nbsp; 11-20  "
                                     "<a href=\"index2.html\">21-25</a>&nbsp;")));
    const QString page13 = read(QStringLiteral("cat0/pages/p0013.html"));
    EXPECT_TRUE(page13.contains(QStringLiteral("Insert title Picture 13 of 25")));
    EXPECT_TRUE(page13.contains(QStringLiteral("href=\"../../MXPDefault.css\"")));
    // The cart buttons lead back to their own order page.
    EXPECT_TRUE(
        read(QStringLiteral("cat0/index2.html")).contains(QStringLiteral("viewcart.html?index=2")));
    // Twenty-five products in one album page; each carries its size.
    const QString albums = read(QStringLiteral("cat0/albums.html"));
    EXPECT_EQ(albums.count(QStringLiteral("<img src=\"./thumbnails/")), 25);
    EXPECT_EQ(albums.count(QStringLiteral(" height=\"100\" width=\"")), 25);
}

// The PayPal links the project holds are pasted where the pages carry them:
// each option's add-to-cart link, the view-cart link of the order pages
// (PayPal and Google Checkout alike) and of the album pages (PayPal). Only
// a project that holds none gets them built from the PayPal settings.
TEST_F(CategoryWriterTest, StoredPayPalLinksArePastedAsTheyAre) {
    const QString viewCart =
        QStringLiteral("<a href=\"https://www.sandbox.paypal.com/cgi-bin/webscr?cmd=_cart&"
                       "display=1&business=seller@sandbox.example\">View cart</a>");
    const QString addFirst =
        QStringLiteral("<a href=\"https://www.sandbox.paypal.com/cgi-bin/webscr?cmd=_cart&add=1&"
                       "business=seller@sandbox.example&item_name=");
    const QString addSecond = QStringLiteral("\" target=\"paypal\">Add</a>");
    const QString built = QStringLiteral("business=live%40shop.example");
    project.settings.set(keys::prefs::PayEmail, QStringLiteral("live@shop.example"));
    project.RollList.append(category(QStringLiteral("p"), 2));
    const struct {
        const char* what;
        bool google;
        bool stored;
    } cases[] = {
        {"PayPal, links stored", false, true},
        {"Google Checkout, links stored", true, true},
        {"PayPal, dialog never saved", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Settings& s = project.settings;
        s.set(keys::prefs::BevelPayPal, !c.google);
        s.set(keys::shoppingcart::bevelGoogle, c.google);
        s.set(keys::shoppingcart::GoogleID, QStringLiteral("1234567890"));
        s.set(keys::prefs::PayVC, c.stored ? viewCart : QString());
        s.set(keys::prefs::PayWA1, c.stored ? addFirst : QString());
        s.set(keys::prefs::PayWA2, c.stored ? addSecond : QString());
        const PublishResult result = publish();
        EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(u'\n').toStdString();
        const QString order = read(QStringLiteral("cat0/index.html"));
        const QString albums = read(QStringLiteral("cat0/albums.html"));
        if (c.google) {
            EXPECT_TRUE(order.contains(QStringLiteral("<td width=\"100\"> ") + viewCart + "</td>"));
            EXPECT_FALSE(order.contains(addFirst));
            EXPECT_FALSE(albums.contains(viewCart));
        } else if (c.stored) {
            EXPECT_TRUE(order.contains(QStringLiteral("<td width=\"100\"> ") + viewCart + "</td>"));
            EXPECT_TRUE(albums.contains(viewCart));
            EXPECT_EQ(order.count(addFirst), 3);
            EXPECT_EQ(order.count(addSecond), 3);
            EXPECT_FALSE(order.contains(built));
        } else {
            EXPECT_TRUE(order.contains(QStringLiteral("/cart/display=1&") + built));
            EXPECT_TRUE(albums.contains(QStringLiteral("/cart/display=1&") + built));
            EXPECT_TRUE(order.contains(QStringLiteral("/cart/add=1&") + built));
        }
    }
}

// PayPal's check-out offered beside another order method leaves every
// category on the site's own cart, the first and the others alike: none
// takes PayPal's own add-to-cart links from the one written before it.
TEST_F(CategoryWriterTest, PayPalBesideAnotherMethodKeepsEveryCategoryOnTheCart) {
    Settings& s = project.settings;
    s.set(keys::prefs::BevelPHPEmail, true);
    s.set(keys::prefs::BevelPayPal, false);
    s.set(keys::shoppingcart::PayPalAlt2, true);
    s.set(keys::prefs::PayEmail, QStringLiteral("live@shop.example"));
    project.RollList.append(category(QStringLiteral("a"), 2));
    project.RollList.append(category(QStringLiteral("b"), 2));
    project.RollList.append(category(QStringLiteral("c"), 2));
    const PublishResult result = publish();
    EXPECT_TRUE(result.problems.isEmpty()) << result.problems.join(u'\n').toStdString();
    for (const char* page : {"cat0/index.html", "cat1/index.html", "cat2/index.html"}) {
        SCOPED_TRACE(page);
        const QString order = read(QString::fromLatin1(page));
        EXPECT_TRUE(order.contains(QStringLiteral("setCookie")));
        EXPECT_FALSE(order.contains(QStringLiteral("/cart/add=1")));
    }
}

// The second category's field names run on from the first's, and the item
// numbers of an option are the same on its order page and its own page.
TEST_F(CategoryWriterTest, FieldsRunOnAcrossCategories) {
    project.RollList.append(category(QStringLiteral("a"), 4));
    project.RollList.append(category(QStringLiteral("b"), 4));
    publish();
    const QString first = read(QStringLiteral("cat0/index.html"));
    const QString second = read(QStringLiteral("cat1/index.html"));
    for (int n = 0; n < 4; ++n) {
        EXPECT_TRUE(first.contains(QStringLiteral("name=\"tOption%1A\"").arg(n))) << n;
        EXPECT_TRUE(second.contains(QStringLiteral("name=\"tOption%1A\"").arg(n + 4))) << n;
        EXPECT_FALSE(second.contains(QStringLiteral("name=\"tOption%1A\"").arg(n))) << n;
    }
    // Products 1 to 4 have 1, 2, 1, 2 options: item numbers 1 | 2, 3 | 4 | 5, 6.
    const QString page = read(QStringLiteral("cat1/pages/p002.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("setCookie('2','")));
    EXPECT_TRUE(page.contains(QStringLiteral("setCookie('3','")));
    EXPECT_TRUE(second.contains(QStringLiteral("setCookie('2','")));
    EXPECT_TRUE(second.contains(QStringLiteral("setCookie('6','")));
    EXPECT_TRUE(page.contains(QStringLiteral("name=\"tOption5B\"")));
}

// An unreadable picture keeps its own place in the size list, and the
// product page after it still costs its own options.
TEST_F(CategoryWriterTest, AnUnreadablePictureShiftsNothing) {
    auto roll = category(QStringLiteral("u"), 4);
    roll->Rollpaths[1] = picture(QStringLiteral("bad.jpg"), 0, true);
    project.settings.set(keys::shoppingcart::fCostField[0], QStringLiteral("3.00"));
    project.settings.set(keys::shoppingcart::fCostField[1], QStringLiteral("7.00"));
    project.RollList.append(roll);
    publish();
    const QString albums = read(QStringLiteral("cat0/albums.html"));
    for (int i : {1, 3, 4}) {
        EXPECT_TRUE(albums.contains(
            QStringLiteral("thumbnails/u%1.jpg\" border=\"0\" height=\"100\" width=\"").arg(i)))
            << i;
    }
    // Product 4 has the options 0 and 1: its page's add calls carry their
    // own costs.
    const QString page = read(QStringLiteral("cat0/pages/p004.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("'3.00'")));
    EXPECT_TRUE(page.contains(QStringLiteral("'7.00'")));
}

// Pages a text-only product, a category without products and one whose
// products per page are not set.
TEST_F(CategoryWriterTest, TextOnlyProductsAndEmptyCategories) {
    auto roll = category(QStringLiteral("t"), 2);
    roll->Rollpaths[1].clear();
    project.RollList.append(roll);
    project.RollList.append(test::makeRoll(QStringLiteral("empty"), {}));
    publish();
    EXPECT_TRUE(exists(QStringLiteral("cat0/pages/p002.html")));
    EXPECT_TRUE(read(QStringLiteral("cat0/index.html"))
                    .contains(QStringLiteral("<a href=\"pages/p002.html\">\rt2.jpg\r </a>")));
    EXPECT_TRUE(exists(QStringLiteral("cat1/includes/above.js")));
    EXPECT_FALSE(exists(QStringLiteral("cat1/index.html")));
    EXPECT_FALSE(exists(QStringLiteral("cat1/albums.html")));
}

class Cancelling : public platform::Progress {
public:
    bool cancelRequested() const override { return true; }
};

// The writer looks for a cancel before each order page: asked to stop, it
// has made the category's folder, its furniture and the pages that need no
// picture, but no order, product or album page.
TEST_F(CategoryWriterTest, ACancelStopsBeforeTheNextOrderPage) {
    CategoryInput input;
    input.settings = project.settings;
    input.name = QStringLiteral("c");
    input.logo = std::make_shared<const RunLogo>(input.settings);
    model::ProductArrays arrays;
    arrays.fillFrom(*category(QStringLiteral("c"), 3));
    for (int i = 0; i < arrays.size(); ++i)
        input.products.append(arrays.at(i));
    PageCategoryWriter writer;
    PublishState state;
    state.CurrentRoll = QStringLiteral("0");
    site::FolderOutput output(site);
    Cancelling progress;
    const CategoryOutcome outcome =
        writer.CreateRoll(input, state, site::pages::PageFrame(), output, progress);
    EXPECT_EQ(outcome.result, CategoryOutcome::Result::Cancelled);
    EXPECT_TRUE(exists(QStringLiteral("cat0/includes/above.js")));
    EXPECT_FALSE(exists(QStringLiteral("cat0/index.html")));
    EXPECT_FALSE(exists(QStringLiteral("cat0/pages/p001.html")));
    EXPECT_FALSE(exists(QStringLiteral("cat0/albums.html")));
}

// With a built-in button theme every image a page of the category names
// is copied into the category folder, where the order pages and (one level
// up) the product pages find it.
TEST_F(CategoryWriterTest, ButtonImagesLieInTheCategoryFolder) {
    project.settings.set(keys::ButtonsForCart::CurrentTheme, 3);
    project.RollList.append(category(QStringLiteral("b"), 2));
    publish();
    const QString order = read(QStringLiteral("cat0/index.html"));
    const QString page = read(QStringLiteral("cat0/pages/p001.html"));
    for (const char* image : {"AddToCartPic1.gif", "viewcartPic1.gif", "CheckoutPic1.gif",
                              "viewAlbumPic1.gif", "HomePic1.gif"}) {
        const QString name = QString::fromLatin1(image);
        EXPECT_TRUE(exists(QStringLiteral("cat0/") + name)) << image;
        EXPECT_TRUE(order.contains(QStringLiteral("src=\"") + name)) << image;
    }
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"../AddToCartPic1.gif\"")));
    EXPECT_TRUE(page.contains(QStringLiteral("src=\"../NextpagePic1.gif\"")));
    EXPECT_TRUE(exists(QStringLiteral("cat0/NextpagePic1.gif")));
}

// The frame set chosen in the options is the one copied, under the names
// the pages use, and the pages size the edges by its thickness.
TEST_F(CategoryWriterTest, TheChosenFrameSetIsCopied) {
    project.settings.set(keys::shoppingcart::FrameImage, true);
    project.RollList.append(category(QStringLiteral("f"), 2));
    for (const qint32 set : {1, 4}) {
        project.settings.set(keys::shoppingcart::FrameImageType, set);
        publish();
        const QDir frames(platform::AppPaths::resourceFolder(QStringLiteral("frames")));
        for (const char* piece : {"tl", "t", "tr", "l", "r", "bl", "b", "br"}) {
            QFile source(
                frames.filePath(QStringLiteral("f%1_%2.gif").arg(set).arg(QLatin1String(piece))));
            QFile copy(QDir(site).filePath(
                QStringLiteral("cat0/images/FR_%1.gif").arg(QLatin1String(piece))));
            ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << piece;
            ASSERT_TRUE(copy.open(QIODevice::ReadOnly)) << piece;
            EXPECT_EQ(source.readAll(), copy.readAll()) << set << piece;
        }
        const int thickness =
            QImage(frames.filePath(QStringLiteral("f%1_t.gif").arg(set))).height();
        EXPECT_TRUE(
            read(QStringLiteral("cat0/index.html"))
                .contains(
                    QStringLiteral("<img src=\"images/FR_l.gif\" width=\"%1\"").arg(thickness)))
            << set;
        EXPECT_TRUE(read(QStringLiteral("cat0/pages/p001.html"))
                        .contains(QStringLiteral("<img src=\"../images/FR_tl.gif\"")));
    }
}

// Pictures an album page that are no whole number of rows are rounded down
// to whole rows: 20 products at 10 (rows of 4) fill three pages of 8, and
// every page link names a page that exists.
TEST_F(CategoryWriterTest, AlbumPagesHoldWholeRows) {
    project.settings.set(keys::prefs::NumberAlbumImg, 10);
    project.RollList.append(category(QStringLiteral("a"), 20));
    publish();
    for (const char* file : {"cat0/albums.html", "cat0/albums1.html", "cat0/albums2.html"})
        EXPECT_TRUE(exists(QString::fromLatin1(file))) << file;
    EXPECT_FALSE(exists(QStringLiteral("cat0/albums3.html")));
    const QString first = read(QStringLiteral("cat0/albums.html"));
    EXPECT_EQ(first.count(QStringLiteral("<img src=\"./thumbnails/")), 8);
    EXPECT_FALSE(first.contains(QStringLiteral("albums3.html")));
    EXPECT_EQ(
        read(QStringLiteral("cat0/albums2.html")).count(QStringLiteral("<img src=\"./thumbnails/")),
        4);
}

// Descriptions with tags are filled in from the product's picture on the
// order, product and album pages; the friend link stands on product pages.
TEST_F(CategoryWriterTest, DescriptionTagsAndTheFriendLink) {
    project.settings.set(keys::shoppingcart::EAF, true);
    auto roll = category(QStringLiteral("d"), 1);
    roll->RollSDesc[0] = QStringLiteral("Name <!--MerxFileNameNoExtension-->");
    roll->Rolldesc[0] = QStringLiteral("Wide <!--MerxImgWidth-->");
    project.RollList.append(roll);
    publish();
    EXPECT_TRUE(read(QStringLiteral("cat0/index.html")).contains(QStringLiteral("Name d1")));
    EXPECT_TRUE(read(QStringLiteral("cat0/albums.html")).contains(QStringLiteral("Name d1")));
    const QString page = read(QStringLiteral("cat0/pages/p001.html"));
    EXPECT_TRUE(page.contains(QStringLiteral("Wide 160")));
    EXPECT_TRUE(page.contains(QStringLiteral("<a href=\"EmailMe.php?img=d1.jpg")));
    EXPECT_TRUE(exists(QStringLiteral("cat0/pages/EmailMe.php")));
    EXPECT_TRUE(exists(QStringLiteral("cat0/pages/SentMe.php")));
}

// Everything a run can be asked to change for its pages: PayPal through the
// site's own cart, a border switched off, empty option costs and album page
// name, a negative shipping cost, a currency with the euro sign, the text
// files only, a template without markers and a category with a password.
class RunSettingsTest : public CategoryWriterTest {
protected:
    RunSettingsTest() {
        Settings& s = project.settings;
        // As choosing the output folder in the window leaves them.
        s.set(keys::prefs::outfield, site);
        s.set(keys::prefs::SelectedProcessType, 1);
        for (const settings::Key<bool>& flag : {keys::prefs::BevelNone, keys::prefs::BevelPHPEmail})
            s.set(flag, false);
        s.set(keys::prefs::BevelPayPal, true);
        s.set(keys::shoppingcart::PayPalAlt2, true);
        s.set(keys::shoppingcart::PayPal2, false);
        s.set(keys::shoppingcart::ProductTableBorder, false);
        s.set(keys::prefs::TbBdrPop, QStringLiteral("2"));
        s.set(keys::shoppingcart::fCostField[3], QStringLiteral("  "));
        s.set(keys::prefs::AfileIndexName, QString());
        s.set(keys::prefs::DefaultShippingCost, QStringLiteral("-4"));
        s.set(keys::prefs::dollars, QStringLiteral("\u20AC"));
        s.set(keys::prefs::dollarfieldText, QStringLiteral("EUR \u20AC"));
        s.set(keys::Main2::fTypePopListIndex, 0);
        s.set(keys::prefs::TypePop, 1);
        s.set(keys::Main2::htmlBox, true);
        s.set(keys::prefs::BasicBox, false);
        s.set(keys::prefs::CustomPathField, path(QStringLiteral("no-markers.html")));
        test::writeBytes(path(QStringLiteral("no-markers.html")), "<html><body></body></html>");
        project.RollList.append(category(QStringLiteral("a"), 3));
        project.RollList.append(category(QStringLiteral("b"), 2));
        project.RollList[1]->RollPassword = QStringLiteral("pw");
    }
};

// Stops once the first product page of the run is under way.
class CancelDuringTheFirstPage : public platform::Progress {
public:
    void setDetail(const QString& text) override {
        if (text.startsWith(QStringLiteral("Creating html file for Image")))
            cancel_ = true;
    }
    bool cancelRequested() const override { return cancel_; }

private:
    bool cancel_ = false;
};

TEST_F(RunSettingsTest, ACancelledRunLeavesEverySettingAsItWas) {
    const Settings before = project.settings;
    CancelDuringTheFirstPage progress;
    const PublishResult result = PublishSite(project, PublishOptions{}, progress);
    EXPECT_EQ(result.stop, PublishStop::Cancelled);
    // Cancelled inside the first category, which was written aside: none of
    // it is left, as no category was there before.
    EXPECT_TRUE(result.written.isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("cat0")));
    EXPECT_FALSE(exists(QStringLiteral("index.php")));
    for (const settings::PropertyDecl& property :
         settings::SettingsRegistry::instance().properties())
        EXPECT_EQ(project.settings.encoded(property.key), before.encoded(property.key))
            << qPrintable(property.key);
    EXPECT_TRUE(project.settings == before);
}

// A finished run changes only what the user is meant to see afterwards,
// and each of those once, at its end.
TEST_F(RunSettingsTest, AFinishedRunChangesOnlyWhatTheUserSees) {
    const Settings before = project.settings;
    const PublishResult result = publish();
    EXPECT_TRUE(result.finished());
    QStringList changed;
    for (const settings::PropertyDecl& property :
         settings::SettingsRegistry::instance().properties())
        if (project.settings.encoded(property.key) != before.encoded(property.key))
            changed.append(property.key);
    changed.sort();
    QStringList expected{keys::prefs::filesuffix.name(),     keys::prefs::TypePop.name(),
                         keys::prefs::TbBdrPop.name(),       keys::shoppingcart::PayPal2.name(),
                         keys::prefs::bodyField.name(),      keys::prefs::BasicBox.name(),
                         keys::prefs::CustomPathField.name()};
    expected.sort();
    EXPECT_EQ(changed, expected);
    EXPECT_EQ(project.settings.get(keys::prefs::filesuffix), ".php");
    EXPECT_EQ(project.settings.get(keys::prefs::TbBdrPop), "0");
    EXPECT_EQ(project.settings.get(keys::prefs::TypePop), 0);
    EXPECT_TRUE(project.settings.get(keys::shoppingcart::PayPal2));
    // PayPal stays the order method.
    EXPECT_TRUE(project.settings.get(keys::prefs::BevelPayPal));

    // The pages read what the run derived: cookie-cart pages with PayPal
    // beside the order form, no border, no images, the album page's
    // factory name.
    const QString order = read(QStringLiteral("cat0/index.php"));
    EXPECT_TRUE(order.contains(QStringLiteral("border=\"0\"")));
    EXPECT_TRUE(order.contains(QStringLiteral("name=total")));
    EXPECT_TRUE(exists(QStringLiteral("cat0/albums.php")));
    EXPECT_FALSE(exists(QStringLiteral("cat0/images/a1.jpg")));
}

// Nothing of a run outlives it: the order rows' stripes and the widest
// thumbnail start afresh, so publishing twice writes the same site.
TEST_F(CategoryWriterTest, TwoRunsWriteTheSameSite) {
    project.settings.set(keys::shoppingcart::ThemeStripe, true);
    project.RollList.append(category(QStringLiteral("a"), 3));
    project.RollList.append(category(QStringLiteral("w"), 1));
    project.RollList[1]->Rollpaths[0] = picture(QStringLiteral("wide.jpg"), 300);
    const auto publishInto = [&](const QString& folder) {
        project.settings.set(keys::Main2::outputfolderText, folder);
        EXPECT_TRUE(publish().finished());
    };
    publishInto(path(QStringLiteral("first")));
    publishInto(path(QStringLiteral("second")));
    const auto files = [&](const QString& root) {
        QStringList names;
        QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(QDir(root).relativeFilePath(it.next()));
        names.sort();
        return names;
    };
    const QStringList names = files(path(QStringLiteral("first")));
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(files(path(QStringLiteral("second"))), names);
    for (const QString& name : names)
        EXPECT_EQ(test::readBytes(QDir(path(QStringLiteral("second"))).filePath(name)),
                  test::readBytes(QDir(path(QStringLiteral("first"))).filePath(name)))
            << qPrintable(name);
}

// A category written alone by Publish New numbers its option fields, stripes
// its rows and signs its cart scripts as a fresh Publish All of the whole
// project does, whichever categories before it the run leaves: its every
// file is the same byte for byte. Striped rows with an odd count of option
// rows before it, and a currency sign that only a category with products
// carries on.
TEST_F(CategoryWriterTest, ACategoryWrittenAloneEqualsItsPagesOfAFreshPublishAll) {
    Settings& s = project.settings;
    s.set(keys::shoppingcart::ThemeStripe, true);
    s.set(keys::prefs::dollarfieldenabled, false);
    s.set(keys::prefs::dollarfieldText, QStringLiteral("EUR "));
    const auto sameSize = [&](const QString& name, int count) {
        auto roll = category(name, count);
        for (int i = 0; i < count; ++i)
            roll->Rollpaths[i] = picture(roll->Rollcontents[i], 90);
        return roll;
    };
    // Three option rows before the middle category: its first row takes
    // the other colour.
    project.RollList = {sameSize(QStringLiteral("a"), 2), sameSize(QStringLiteral("b"), 2),
                        sameSize(QStringLiteral("c"), 3)};
    const QString alone = path(QStringLiteral("alone"));
    const QString whole = path(QStringLiteral("whole"));
    s.set(keys::Main2::outputfolderText, alone);
    ASSERT_TRUE(publish().finished());

    // The merchant edits the middle category only.
    project.RollList[1]->RollSDesc[0] = QStringLiteral("b1 edited");
    project.RollList[1]->RollCreatedSinceChanges = false;
    PublishOptions onlyNew;
    onlyNew.onlyChanged = true;
    const PublishResult result = PublishSite(project, onlyNew, platform::noProgress());
    ASSERT_EQ(result.written, QList<int>{1});

    s.set(keys::Main2::outputfolderText, whole);
    ASSERT_TRUE(publish().finished());
    const auto files = [](const QString& root) {
        QStringList names;
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(QDir(root).relativeFilePath(it.next()));
        names.sort();
        return names;
    };
    const QStringList names = files(QDir(whole).filePath(QStringLiteral("cat1")));
    ASSERT_FALSE(names.isEmpty());
    EXPECT_EQ(files(QDir(alone).filePath(QStringLiteral("cat1"))), names);
    for (const QString& name : names) {
        const QString file = QStringLiteral("cat1/") + name;
        EXPECT_EQ(test::readBytes(QDir(alone).filePath(file)),
                  test::readBytes(QDir(whole).filePath(file)))
            << qPrintable(file);
    }
    EXPECT_TRUE(test::readBytes(QDir(alone).filePath(QStringLiteral("cat1/index.html")))
                    .contains("b1 edited"));
}

// A category whose picture was refused is written with a hole, and counts
// as not yet published: the next Publish New writes it again, so the
// picture the merchant mends reaches the site; once whole it is left.
TEST_F(CategoryWriterTest, ACategoryWithARefusedPictureStaysDueForPublishNew) {
    auto roll = category(QStringLiteral("m"), 2);
    roll->Rollpaths[1] = picture(QStringLiteral("m2.jpg"), 0, true);
    project.RollList = {roll, category(QStringLiteral("n"), 1)};
    const PublishResult first = publish();
    EXPECT_EQ(first.written, (QList<int>{0, 1}));
    EXPECT_FALSE(first.problems.isEmpty());
    EXPECT_FALSE(exists(QStringLiteral("cat0/images/m2.jpg")));

    PublishOptions onlyNew;
    onlyNew.onlyChanged = true;
    const PublishResult again = PublishSite(project, onlyNew, platform::noProgress());
    EXPECT_EQ(again.written, QList<int>{0});
    EXPECT_EQ(again.skippedUnchanged, QList<int>{1});

    picture(QStringLiteral("m2.jpg"), 85);
    const PublishResult repaired = PublishSite(project, onlyNew, platform::noProgress());
    EXPECT_EQ(repaired.written, QList<int>{0});
    EXPECT_TRUE(repaired.problems.isEmpty()) << repaired.problems.join(u'\n').toStdString();
    EXPECT_TRUE(exists(QStringLiteral("cat0/images/m2.jpg")));
    EXPECT_EQ(PublishSite(project, onlyNew, platform::noProgress()).skippedUnchanged,
              (QList<int>{0, 1}));
}

// The threads of this process, as the kernel counts them.
// The picture workers of this process, by the name they give their threads:
// Qt's own image work runs on pooled threads too, which come and go.
int threadCount() {
    int pooled = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "picture worker")
            ++pooled;
    }
    return pooled;
}

// The most threads this process had while the products' pages were made.
class CountingThreads : public platform::Progress {
public:
    int most = 0;
    void setDetail(const QString&) override { most = std::max(most, threadCount()); }
};

// Products without pictures give the picture workers nothing to do, so a
// text-only category starts none.
TEST_F(CategoryWriterTest, TextOnlyCategoriesStartNoWorkers) {
    auto roll = test::makeRoll(QStringLiteral("text"), {"t1", "t2", "t3", "t4", "t5", "t6"});
    for (QString& picture : roll->Rollpaths)
        picture.clear();
    project.RollList.append(roll);
    // Whatever the first run sets up for good is there before counting.
    EXPECT_TRUE(publish().finished());
    const int threads = threadCount();
    CountingThreads progress;
    EXPECT_TRUE(PublishSite(project, PublishOptions{}, progress).finished());
    EXPECT_TRUE(exists(QStringLiteral("cat0/index.html")));
    EXPECT_EQ(progress.most, threads);
}

// What the server's price book holds for a category is what its order
// pages put into the cart: every line's number and text, across pages,
// past products without options, with pull-downs, and none where a pay
// service keeps the cart.
TEST_F(CategoryWriterTest, ThePriceBooksLinesAreThoseTheOrderPagesOffer) {
    struct Case {
        const char* what;
        std::function<void(Settings&)> set;
        bool anyLine = true;
    };
    const Case cases[] = {
        {"a row an option", [](Settings&) {}},
        {"two products a page",
         [](Settings& s) { s.set(keys::prefs::spanpop, QStringLiteral("2")); }},
        {"a pull-down a product",
         [](Settings& s) {
             s.set(keys::prefs::spanpop, QStringLiteral("2"));
             s.set(keys::shoppingcart::SingleOptionPulldown, true);
         }},
        {"PayPal keeps the cart", [](Settings& s) { s.set(keys::prefs::BevelPayPal, true); },
         false},
    };
    const QStringList flags = {"1", "", "11", "0000000000000000000000000000001", "101"};
    QList<model::Product> products;
    for (int i = 0; i < flags.size(); ++i) {
        model::Product product;
        product.contents = QStringLiteral("p%1.jpg").arg(i);
        product.sdesc = QStringLiteral("Short %1").arg(i);
        product.options = flags.at(i);
        product.individualText = QStringLiteral("Own``");
        products.append(product);
    }
    static const QRegularExpression row(QStringLiteral("onClick=\"setCookie\\('(\\d+)','([^']*)'"));
    static const QRegularExpression pulldown(QStringLiteral(
        "setCookie\\((\\d+)\\*1\\+1 \\+document\\.form\\.(Option\\d+)\\.selectedIndex"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Settings s = project.settings;
        s.set(keys::prefs::scdesc, 1);
        s.set(keys::shoppingcart::fOptionField[1], QStringLiteral("Large"));
        c.set(s);
        CategoryInput input;
        input.settings = s;
        input.name = QStringLiteral("c");
        input.products = products;
        PublishState state;
        state.CurrentRoll = QStringLiteral("3");
        state.TempStartNumber = 40;
        site::MemoryOutput output;
        PageCategoryWriter().CreateRoll(input, state, site::pages::PageFrame(), output,
                                        platform::noProgress());

        QStringList offered;
        for (auto file = output.files().cbegin(); file != output.files().cend(); ++file) {
            if (!QRegularExpression(QStringLiteral("^cat3/index\\d*$"))
                     .match(file.key())
                     .hasMatch())
                continue;
            const QString page = QString::fromUtf8(file.value());
            for (const auto& match : row.globalMatch(page))
                offered.append(match.captured(1) + u'|' + match.captured(2));
            for (const auto& match : pulldown.globalMatch(page)) {
                const QRegularExpression select(QStringLiteral("<select name=\"") +
                                                match.captured(2) +
                                                QStringLiteral("\"[^>]*>([\\s\\S]*?)</select>"));
                const QString entries = select.match(page).captured(1);
                int j = 1;
                for (const auto& entry :
                     QRegularExpression(QStringLiteral("value=\"([^\"]*)\"")).globalMatch(entries))
                    offered.append(QString::number(match.captured(1).toInt() + j++) + u'|' +
                                   entry.captured(1));
            }
        }
        QStringList booked;
        for (const site::rules::PricedItem& line :
             site::category::categoryCartLines(s, QStringLiteral("3"), products, 40)) {
            EXPECT_EQ(line.category, QStringLiteral("cat3"));
            booked.append(line.item + u'|' + line.description);
        }
        std::sort(offered.begin(), offered.end());
        std::sort(booked.begin(), booked.end());
        EXPECT_EQ(offered, booked);
        EXPECT_EQ(!booked.isEmpty(), c.anyLine);
    }
}

} // namespace
} // namespace merxly::project
