#include "ui/project/project_window.h"

#include "settings/keys/application.h"
#include "settings/keys/methods/php_email.h"
#include "settings/keys/page.h"
#include "support/publish_test_support.h"
#include "support/temp_home.h"
#include "support/test_files.h"

#include <QDir>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>

using merxly::settings::Settings;

namespace merxly::ui::project {
namespace {

// What can stop a publish run is asked in the window before the progress
// window (the runner) shows, so no message appears over an empty one.
class PublishChecksTest : public test::TempHomeTest {
protected:
    PublishChecksTest() {
        Settings& s = window.project().settings;
        s.set(keys::prefs::BasicBox, true);
        s.set(keys::Main2::outputfolderText, path("out"));
        s.set(keys::Main2::EventNameField, "Shop");
        window.project().RollList = {test::makeRoll("Shirts", {"s.jpg"})};
        window.reloadCategories();
        window.hooks().openIndexPage = [](const QString&) {};
        window.hooks().runPublish = [this](QWidget*, const PublishWork& work) {
            messagesBeforeTheRunner = ui.messages();
            ++runs;
            return work(platform::noProgress());
        };
        window.show();
    }

    void publishAll() {
        window.findChild<QPushButton*>(QStringLiteral("RemakeAllButton"))->click();
    }

    ProjectWindow window;
    int runs = 0;
    QStringList messagesBeforeTheRunner;
};

TEST_F(PublishChecksTest, AFailedCheckIsToldWithoutTheProgressWindow) {
    const struct {
        const char* name;
        std::function<void(Settings&)> spoil;
        QStringList messages;
    } cases[] = {
        {"no site name",
         [](Settings& s) { s.set(keys::Main2::EventNameField, ""); },
         {"Please enter the home name for this site"}},
        {"output folder that cannot be made",
         [this](Settings& s) {
             test::writeBytes(path("file"), "x");
             s.set(keys::Main2::outputfolderText, path("file/out"));
         },
         {"The output folder " + path("file/out") + " could not be created."}},
        {"incomplete order e-mail settings",
         [](Settings& s) {
             s.set(keys::prefs::BevelPHPEmail, true);
             s.set(keys::prefs::phpto, "me@shop.example");
             s.set(keys::prefs::phpfrom, "shop@shop.example");
         },
         {"Please enter a subject for the email"}},
        {"no output folder",
         [](Settings& s) { s.set(keys::Main2::outputfolderText, ""); },
         {"Please select an output folder"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings& s = window.project().settings;
        const Settings before = s;
        c.spoil(s);
        ui.clear();
        publishAll();
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(ui.messages(), c.messages);
        EXPECT_TRUE(QDir(path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
        s = before;
    }

    ui.clear();
    publishAll();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(messagesBeforeTheRunner.isEmpty());
    EXPECT_TRUE(QDir(path("out")).exists("cat0"));
}

} // namespace
} // namespace merxly::ui::project
