#include "app_fixture.h"

#include "platform/app_paths.h"
#include "platform/progress.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/output.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/money/coupons.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/watermark.h"
#include "settings/settings.h"
#include "ui/editor/product_editor.h"
#include "ui/widgets/edit_fields.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace merxly::app {
namespace {

// Takes the folders handed to the desktop, so no file browser starts.
class ShownFolders final : public QObject {
    Q_OBJECT
public:
    ShownFolders() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~ShownFolders() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    QList<QUrl> urls;

public Q_SLOTS:
    void open(const QUrl& url) { urls.append(url); }
};

// A merchant's first session: a category from a folder of pictures, an
// output folder and a site name, Publish All, and the project saved and
// opened again.
class PublishEndToEndTest : public test::AppTest {
protected:
    PublishEndToEndTest() {
        startApp();
        QDir(home()).mkpath(QStringLiteral("pictures"));
        for (const char* name : {"red hat.jpg", "blue's.jpg"})
            QImage(64, 48, QImage::Format_RGB32).save(path("pictures/" + QString(name)), "JPG");
        window().hooks().openIndexPage = [this](const QString& page) { openedPage = page; };
    }

    ui::project::ProjectWindow& window() { return *app->projectWindow(); }
    template <typename T> T* child(const char* name) {
        T* found = window().findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The shop most checks start from, as the merchant makes it: a category
    // "Hats" of the pictures, the output folder "site" and a site name typed.
    void makeTheShop() {
        ui::project::NewCategoryRequest request;
        request.name = QStringLiteral("Hats");
        request.source = path(QStringLiteral("pictures"));
        window().hooks().openNewCategoryEditor(request);
        ui::editor::ProductEditor* editor = ui::editor::ProductEditor::existing();
        ASSERT_NE(editor, nullptr);
        editor->findChild<QPushButton*>(QStringLiteral("SaveButton1"))->click();
        ui.queueChoice(path(QStringLiteral("site")));
        child<QPushButton>("SelectFolderButton")->click();
        QLineEdit* siteName = child<QLineEdit>("EventNameField");
        siteName->setFocus();
        QTest::keyClicks(siteName, QStringLiteral("My Shop"));
    }

    void clickPublishAll() { child<QPushButton>("RemakeAllButton")->click(); }

    QString openedPage;
};

TEST_F(PublishEndToEndTest, CategoryFromAFolderIsPublishedSavedAndOpenedAgain) {
    ui::project::NewCategoryRequest request;
    request.name = QStringLiteral("Hats");
    request.description = QStringLiteral("Hats for every head");
    request.source = path(QStringLiteral("pictures"));
    window().hooks().openNewCategoryEditor(request);
    ui::editor::ProductEditor* editor = ui::editor::ProductEditor::existing();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->products().size(), 2);
    editor->findChild<QPushButton*>(QStringLiteral("SaveButton1"))->click();
    ASSERT_EQ(window().categoryModel().rowCount(), 1);

    ui.queueChoice(path(QStringLiteral("site")));
    child<QPushButton>("SelectFolderButton")->click();
    QLineEdit* siteName = child<QLineEdit>("EventNameField");
    siteName->setFocus();
    QTest::keyClicks(siteName, QStringLiteral("My Hat Shop"));
    // The site name is a select-all field: the Edit menu selects all of it.
    ASSERT_NE(qobject_cast<ui::widgets::EditSelectAllField*>(siteName), nullptr);
    clickPublishAll();

    // Products made from pictures have no price until an option is ticked.
    ASSERT_EQ(ui.messages().size(), 1) << ui.messages().join('\n').toStdString();
    EXPECT_TRUE(ui.messages().first().startsWith("2 of the 2 products published have no price"));
    const QString index = path(QStringLiteral("site/index.html"));
    EXPECT_EQ(openedPage, index);
    const QString page = QString::fromUtf8(test::readBytes(index));
    EXPECT_TRUE(page.startsWith("<!DOCTYPE")) << page.left(80).toStdString();
    EXPECT_TRUE(page.contains("cat0/index.html"));
    EXPECT_TRUE(page.contains("Hats for every head"));
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("site/cat0"))).isDir());
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("site/wcreated.jpg"))));
    EXPECT_TRUE(app->project().RollList[0]->RollCreatedSinceChanges);

    ui.queueChoice(path(QStringLiteral("hats.txt")));
    app->dispatch(QStringLiteral("FileSavedEderas"));
    app->Event_OpenDocument(path(QStringLiteral("hats.txt")));
    ASSERT_EQ(window().categoryModel().rowCount(), 1);
    const auto& roll = app->project().RollList[0];
    EXPECT_EQ(roll->RollMainName, "Hats");
    EXPECT_EQ(roll->Rollcontents.size(), 2);
    EXPECT_EQ(child<QLineEdit>("EventNameField")->text(), "My Hat Shop");
    EXPECT_EQ(app->project().settings.get(keys::prefs::outfield), path(QStringLiteral("site")));
}

// "Set the modified date to" dates the full-size pictures the publish wrote,
// and no other file of the site.
TEST_F(PublishEndToEndTest, TheModifiedDateOfTheWatermarkWindowDatesThePublishedPictures) {
    settings::Settings& settings = app->project().settings;
    settings.set(keys::WaterVars::nonvisual_modifiedbox, true);
    settings.set(keys::WaterVars::nonvisual_modified, QStringLiteral("2001-02-03 04:05:06"));
    ASSERT_NO_FATAL_FAILURE(makeTheShop());
    clickPublishAll();
    // Only the note on the products without a price.
    EXPECT_EQ(ui.messages().size(), 1) << ui.messages().join('\n').toStdString();

    const QDateTime modified(QDate(2001, 2, 3), QTime(4, 5, 6));
    const QFileInfoList pictures =
        QDir(path(QStringLiteral("site/cat0/images"))).entryInfoList(QDir::Files);
    ASSERT_EQ(pictures.size(), 2);
    for (const QFileInfo& picture : pictures)
        EXPECT_EQ(picture.lastModified(), modified) << qPrintable(picture.fileName());
    for (const char* other : {"site/cat0/viewcart.html", "site/index.html"})
        EXPECT_GT(QFileInfo(path(QString::fromLatin1(other))).lastModified().date().year(), 2020)
            << other;
    for (const QFileInfo& thumbnail :
         QDir(path(QStringLiteral("site/cat0/thumbnails"))).entryInfoList(QDir::Files))
        EXPECT_NE(thumbnail.lastModified(), modified);
}

// After a publish, "Create Coupon File" in the real coupon window brings the
// coupon entry and the coupon list to the published category and writes
// nothing beside the site, where the merchant keeps files of the same names.
TEST_F(PublishEndToEndTest, CreateCouponFileAfterAPublishStaysInsideTheSite) {
    ASSERT_NO_FATAL_FAILURE(makeTheShop());
    clickPublishAll();
    ASSERT_TRUE(QFileInfo::exists(path(QStringLiteral("site/cat0/viewcart.html"))))
        << ui.messages().join('\n').toStdString();
    const QByteArray before = test::readBytes(path(QStringLiteral("site/cat0/viewcart.html")));
    ASSERT_FALSE(before.contains("Redeem Coupon"));
    // The merchant's own files beside the site.
    test::writeBytes(path(QStringLiteral("coupon.txt")), "my notes");
    ui.queueChoice(path(QStringLiteral("shop.txt")));
    app->dispatch(QStringLiteral("FileSavedEderas"));
    const QByteArray project = test::readBytes(path(QStringLiteral("shop.txt")));
    ui.clear();

    ShownFolders shown;
    QWidget* coupons = app->showWindow(QStringLiteral("CouponWin"));
    ASSERT_NE(coupons, nullptr);
    coupons->findChild<QCheckBox*>(QStringLiteral("UsingCouponsBox"))->setChecked(true);
    coupons->findChild<QLineEdit*>(QStringLiteral("namefield"))->setText(QStringLiteral("SAVE5"));
    coupons->findChild<QLineEdit*>(QStringLiteral("valuefield"))->setText(QStringLiteral("5"));
    coupons->findChild<QPushButton*>(QStringLiteral("NewButton1"))->click();
    // The settings reach the pages once stored.
    coupons->findChild<QPushButton*>(QStringLiteral("CloseButton12"))->click();
    coupons = app->showWindow(QStringLiteral("CouponWin"));
    ASSERT_NE(coupons, nullptr);
    coupons->findChild<QPushButton*>(QStringLiteral("CreateButton"))->click();

    // The merchant is told where the list was written, the one to upload.
    ASSERT_EQ(ui.messages().size(), 1) << ui.messages().join('\n').toStdString();
    EXPECT_TRUE(ui.messages().first().contains(
        u'"' + platform::AppPaths::configFile(QStringLiteral("coupon.txt")) + u'"'));
    EXPECT_TRUE(ui.messages().first().contains(u'"' + path(QStringLiteral("site/coupon-list.php")) +
                                               QStringLiteral("\" with the cart pages. Upload "
                                                              "that file")));
    EXPECT_EQ(test::readBytes(path(QStringLiteral("coupon.txt"))), "my notes");
    EXPECT_EQ(test::readBytes(path(QStringLiteral("shop.txt"))), project);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral(".htaccess"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("site/viewcart.html"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("site/checkout1.html"))));
    EXPECT_TRUE(
        test::readBytes(path(QStringLiteral("site/cat0/viewcart.html"))).contains("Redeem Coupon"));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("site/cat0/coupon.php"))));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("site/coupon.txt"))));
    EXPECT_TRUE(
        test::readBytes(path(QStringLiteral("site/coupon-list.php"))).contains("\nSAVE5,1,5,"));
}

// "Create Coupon File" writes the cart pages as the window shows the
// coupons, ticked or not, without "Close and Save" first; pages written
// without the coupon field say so and how to put the coupons on sale.
TEST_F(PublishEndToEndTest, CreateCouponFileWritesTheCartPagesWithTheWindowsTick) {
    ASSERT_NO_FATAL_FAILURE(makeTheShop());
    clickPublishAll();
    ShownFolders shown;
    const struct {
        const char* name;
        bool ticked;
    } cases[] = {{"ticked", true}, {"ticked off again", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clear();
        QWidget* coupons = app->showWindow(QStringLiteral("CouponWin"));
        ASSERT_NE(coupons, nullptr);
        coupons->findChild<QCheckBox*>(QStringLiteral("UsingCouponsBox"))->setChecked(c.ticked);
        coupons->findChild<QLineEdit*>(QStringLiteral("namefield"))->setText("SAVE5");
        coupons->findChild<QLineEdit*>(QStringLiteral("valuefield"))->setText("5");
        coupons->findChild<QPushButton*>(QStringLiteral("SaveButton1"))->click();
        coupons->findChild<QPushButton*>(QStringLiteral("CreateButton"))->click();
        // The two cart pages show the coupon field; the order form checks a
        // coupon's last day.
        const struct {
            const char* page;
            const char* mark;
        } pages[] = {{"site/cat0/viewcart.html", "Redeem Coupon"},
                     {"site/cat0/checkout.html", "Redeem Coupon"},
                     {"site/cat0/checkout1.html", "function couponExpired("}};
        for (const auto& p : pages)
            EXPECT_EQ(test::readBytes(path(QString::fromLatin1(p.page))).contains(p.mark), c.ticked)
                << p.page;
        EXPECT_EQ(app->project().settings.get(keys::shoppingcart::CouponsEnabled), c.ticked);
        if (c.ticked) {
            ASSERT_EQ(ui.messages().size(), 1) << ui.messages().join('\n').toStdString();
            EXPECT_TRUE(ui.messages().first().contains("coupon-list.php\" with the cart pages"));
        } else {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_TRUE(ui.messages().first().contains("without a coupon field"));
            EXPECT_TRUE(ui.messages().first().contains("tick \"Enable Coupons\""));
        }
        coupons->close();
    }
}

// A shop of one category with an output folder and a site name, whose
// orders go by PHP mail with card fields on the order form.
class CardShopTest : public PublishEndToEndTest {
protected:
    CardShopTest() {
        makeTheShop();
        settings::Settings& s = app->project().settings;
        s.set(keys::prefs::BevelNone, false);
        s.set(keys::prefs::BevelPHPEmail, true);
        s.set(keys::prefs::SelectedProcessType, 3);
        s.set(keys::prefs::phpto, QStringLiteral("orders@example.com"));
        s.set(keys::prefs::phpfrom, QStringLiteral("shop@example.com"));
        s.set(keys::prefs::phpsubject, QStringLiteral("Order"));
        for (int k = 10; k <= 17; ++k)
            s.set(keys::prefs::BI[k], true);
    }

    // How often the card warning showed in one Publish All.
    int cardWarnings() {
        ui.clear();
        clickPublishAll();
        int count = 0;
        for (const QString& message : ui.messages())
            if (message.startsWith("The order form asks for card numbers"))
                ++count;
        return count;
    }
};

// The card warning says where to change what it warns of, and comes once
// per project, loaded again or not, until one of the settings that decide
// it changes.
TEST_F(CardShopTest, TheCardWarningNamesItsSettingsAndComesOncePerProjectUntilTheyChange) {
    settings::Settings& s = app->project().settings;
    ASSERT_EQ(cardWarnings(), 1) << ui.messages().join('\n').toStdString();
    const QString warning = ui.messages().first();
    EXPECT_TRUE(warning.contains("Billing")) << warning.toStdString();
    EXPECT_TRUE(warning.contains("\"Use Secure Email\"")) << warning.toStdString();
    EXPECT_TRUE(warning.contains("GnuPG")) << warning.toStdString();
    ui.queueChoice(path(QStringLiteral("shop.txt")));
    app->dispatch(QStringLiteral("FileSavedEderas"));
    const struct {
        const char* step;
        std::function<void()> before;
        int warnings;
    } steps[] = {
        {"the same settings again", [] {}, 0},
        // The same project with the same cause: it was said.
        {"the project opened again", [&] { app->Event_OpenDocument(path("shop.txt")); }, 0},
        // Saved under another name, it is the same project.
        {"saved under another name",
         [&] {
             ui.queueChoice(path(QStringLiteral("other.txt")));
             app->dispatch(QStringLiteral("FileSavedEderas"));
         },
         0},
        {"another project of the same settings",
         [&] {
             ASSERT_TRUE(QFile::copy(path("shop.txt"), path("copy.txt")));
             app->Event_OpenDocument(path("copy.txt"));
         },
         1},
        {"the first one back", [&] { app->Event_OpenDocument(path("shop.txt")); }, 0},
        {"the site name changed",
         [&] { s.set(keys::Main2::EventNameField, QStringLiteral("Caps")); }, 0},
        {"one card field less", [&] { s.set(keys::prefs::BI[12], false); }, 1},
        {"and published again", [] {}, 0},
        // Opened again, the file's card fields are not those last warned of.
        {"the project opened again, its cause changed",
         [&] { app->Event_OpenDocument(path("shop.txt")); }, 1},
        {"the card fields taken off",
         [&] {
             for (int k = 10; k <= 17; ++k)
                 s.set(keys::prefs::BI[k], false);
         },
         0},
        {"and put back", [&] { s.set(keys::prefs::BI[10], true); }, 1},
    };
    for (const auto& step : steps) {
        step.before();
        EXPECT_EQ(cardWarnings(), step.warnings) << step.step;
    }
}

// The run's last message gave the focus back to the button that started
// it: a Return meant for that message must not publish the site again.
TEST_F(CardShopTest, AReturnAfterThePublishDoesNotPublishAgain) {
    int runs = 0;
    const ui::project::PublishRunner run = window().hooks().runPublish;
    window().hooks().runPublish = [&](QWidget* w, const ui::project::PublishWork& work) {
        ++runs;
        return run ? run(w, work) : work(platform::noProgress());
    };
    window().activateWindow();
    QApplication::setActiveWindow(&window());
    auto* publishAll = child<QPushButton>("RemakeAllButton");
    publishAll->setFocus();
    QTest::keyClick(publishAll, Qt::Key_Space);
    ASSERT_EQ(runs, 1);
    EXPECT_NE(window().focusWidget(), publishAll);
    QWidget* focus = window().focusWidget();
    QTest::keyClick(focus != nullptr ? focus : &window(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(runs, 1);
}

// Create Coupon File before the first publish writes the coupon list and
// says when the cart pages take it; the next publish brings it in.
TEST_F(CardShopTest, CreateCouponFileBeforeTheFirstPublishSaysWhenTheSiteTakesIt) {
    ShownFolders shown;
    const struct {
        const char* name;
        bool switchedOn;
    } cases[] = {{"coupons off", false}, {"coupons on", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget* coupons = app->showWindow(QStringLiteral("CouponWin"));
        ASSERT_NE(coupons, nullptr);
        coupons->findChild<QCheckBox*>(QStringLiteral("UsingCouponsBox"))->setChecked(c.switchedOn);
        coupons->findChild<QLineEdit*>(QStringLiteral("namefield"))
            ->setText(QStringLiteral("KITE5"));
        coupons->findChild<QLineEdit*>(QStringLiteral("valuefield"))->setText(QStringLiteral("5"));
        coupons->findChild<QPushButton*>(QStringLiteral("NewButton1"))->click();
        coupons->findChild<QPushButton*>(QStringLiteral("CloseButton12"))->click();
        coupons = app->showWindow(QStringLiteral("CouponWin"));
        ui.clear();
        coupons->findChild<QPushButton*>(QStringLiteral("CreateButton"))->click();
        ASSERT_EQ(ui.messages().size(), 1);
        const QString told = ui.messages().first();
        EXPECT_TRUE(told.contains("next publish")) << told.toStdString();
        EXPECT_TRUE(told.contains(u'"' + config(QStringLiteral("coupon.txt")) + u'"'))
            << told.toStdString();
        EXPECT_EQ(told.contains("\"Enable Coupons\""), !c.switchedOn) << told.toStdString();
        EXPECT_EQ(ui.messageKinds().first(), platform::UserInteraction::MessageKind::Information);
        EXPECT_TRUE(test::readBytes(config(QStringLiteral("coupon.txt"))).contains("KITE5,1,5,"));
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("site/cat0"))));
        coupons->close();
    }
    clickPublishAll();
    EXPECT_TRUE(
        test::readBytes(path(QStringLiteral("site/cat0/viewcart.html"))).contains("Redeem Coupon"));
    EXPECT_TRUE(
        test::readBytes(path(QStringLiteral("site/coupon-list.php"))).contains("\nKITE5,1,5,"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("site/coupon.txt"))));
}

} // namespace
} // namespace merxly::app

#include "publish_end_to_end_test.moc"
