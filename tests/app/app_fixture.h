#pragma once

#include "app/application.h"
#include "app/menu_bar.h"
#include "app/open_recent_menu.h"
#include "model/recent_items.h"
#include "platform/app_paths.h"
#include "support/temp_home.h"
#include "support/test_files.h"
#include "ui/project/project_window.h"

#include <QAction>
#include <QMenu>
#include <memory>

namespace merxly::test {

// A fresh per-user folder, an application object started on it, and helpers
// to give the project categories and to write project files.
class AppTest : public TempHomeTest {
protected:
    ~AppTest() override {
        // The application goes before the interaction it uses.
        app.reset();
    }

    void startApp(const QStringList& documents = {}) {
        app = std::make_unique<app::App>();
        app->start(documents);
    }

    static QString config(const QString& name) { return platform::AppPaths::configFile(name); }

    void addCategory(const QString& name) {
        auto roll = std::make_shared<model::Roll>();
        roll->RollMainName = name;
        roll->Rollcontents = QStringList{name + " product"};
        app->project().RollList.append(roll);
    }

    QStringList categories() const {
        QStringList names;
        for (const auto& roll : app->project().RollList)
            names.append(roll->RollMainName);
        return names;
    }

    // A project file holding these categories, written by a document of its
    // own (the application's project stays as it is).
    QString writeProject(const QString& name, const QStringList& rolls) {
        model::Project project;
        for (const QString& roll : rolls) {
            auto category = std::make_shared<model::Roll>();
            category->RollMainName = roll;
            category->Rollcontents = QStringList{roll + " product"};
            project.RollList.append(category);
        }
        model::ProjectDocument document(project);
        const QString file = path(name);
        document.setIdentity(file);
        writeBytes(file, "x");
        EXPECT_TRUE(document.saveProjectFile(false));
        return file;
    }

    QStringList recentEntryCaptions() const {
        QStringList captions;
        for (QAction* entry : app->openRecentMenu().entries())
            captions.append(entry->text());
        return captions;
    }

    QAction* item(const char* name) const { return app->menu().item(QLatin1String(name)); }

    std::unique_ptr<app::App> app;
};

} // namespace merxly::test
