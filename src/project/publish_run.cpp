#include "project/publish_run.h"

#include "platform/file_io.h"
#include "platform/user_interaction.h"
#include "settings/settings_restorer.h"
#include "site/pages/include_files.h"
#include "site/pages/logo.h"
#include "site/pages/main_index_page.h"
#include "site/pages/page_head.h"
#include "site/pages/page_template.h"
#include "site/scripts/login_page.h"
#include "site/scripts/search_list.h"

#include <QDir>
#include <QFileInfo>

namespace merxly {
namespace {

constexpr auto kOutfield = keys::prefs::outfield;
constexpr auto kSuffix = keys::prefs::filesuffix;

void addProblem(QStringList& problems, const QString& problem) {
    if (!problem.isEmpty())
        problems.append(problem);
}

QString summary(const QStringList& problems) {
    return QStringLiteral("Publishing ended with these problems:\n\n") + problems.join(u'\n');
}

// One run; the caller shows the summary and catches what escapes.
class Run {
public:
    Run(Project& project, const PublishOptions& options, platform::Progress& progress,
        CategoryWriter& writer, PublishResult& result)
        : project_(project), s_(project.settings), options_(options), progress_(progress),
          writer_(writer), result_(result) {}

    void start(const QString& root) {
        refreshDederXml(root);
        project_.arrays.ArrayReDim();
        s_.set(keys::shoppingcart::CreateHTMLOnly, s_.get(keys::Main2::htmlBox));

        state_.CookieCurNum = 0;
        state_.CurrentOptionNum = 0;
        // The template pieces and the logo bars come before the writer's
        // preparation, whose body tags are built from the template.
        addProblem(result_.problems, ShoppingcartFrontEnd::loadCustom(s_));
        addProblem(result_.problems, ShoppingcartFrontEnd::CreateBar(s_));
        result_.problems += writer_.prepareSite(project_, state_, progress_);
        state_.lastselectedoption = 0;

        result_.mailWindow = ShoppingcartFrontEnd::CheckSubProcesses(s_);
        if (result_.mailWindow != ShoppingcartFrontEnd::OrderMailWindow::None) {
            result_.stop = PublishStop::OrderMailSettings;
            return;
        }

        // One category behind a password makes every page of the site a PHP
        // page; the choice stays with the project.
        for (const auto& roll : project_.RollList) {
            if (!roll->RollPassword.isEmpty()) {
                s_.set(kSuffix, QStringLiteral(".php"));
                break;
            }
        }

        for (int i = 0; i < project_.RollList.size(); ++i) {
            if (publishCancelled(s_, progress_)) {
                result_.stop = PublishStop::Cancelled;
                return;
            }
            if (!writeCategory(i))
                return;
        }

        s_.set(kOutfield, root);
        writeIndexPage(root);
    }

private:
    void refreshDederXml(const QString& root) {
        const QString path = QDir(root).filePath(QStringLiteral("deder.xml"));
        const QFileInfo copy(path);
        // The copy is only ever refreshed, never created.
        if (!copy.isFile() || copy.size() == 0 || !options_.refreshDederXml)
            return;
        if (options_.refreshDederXml(path))
            result_.dederXmlRefreshed = true;
        else
            result_.problems.append(path + QStringLiteral(" could not be written."));
    }

    void afterCategory() {
        project_.arrays.ArrayReDim();
        state_.lastselectedoption = 0;
    }

    // False when the run ends here.
    bool writeCategory(int index) {
        const std::shared_ptr<Roll> roll = project_.RollList.at(index);
        if (options_.onlyChanged && roll->RollCreatedSinceChanges) {
            result_.skippedUnchanged.append(index);
            afterCategory();
            return true;
        }
        s_.set(keys::prefs::NewRollName, roll->RollMainName);
        s_.set(keys::prefs::NewRollPath, roll->RollMainpath);
        s_.set(keys::prefs::NewRollDesc, roll->RollMainDesc);
        if (roll->isLocked()) {
            result_.skippedLocked.append(index);
            return true;
        }

        // The category's own template and password, for this category only.
        SettingsRestorer swapped(s_);
        if (!roll->RollTemplate.isEmpty()) {
            swapped.remember(keys::prefs::CustomBox);
            swapped.remember(keys::prefs::CustomPathField);
            s_.set(keys::prefs::CustomBox, true);
            s_.set(keys::prefs::CustomPathField, roll->RollTemplate);
        }
        if (!roll->RollPassword.isEmpty()) {
            swapped.remember(keys::prefs::filesuffix);
            swapped.remember(keys::shoppingcart::PreprocessingText);
            swapped.remember(keys::shoppingcart::PHPlogin);
            swapped.remember(keys::shoppingcart::PHPloginPass);
            s_.set(kSuffix, QStringLiteral(".php"));
            s_.set(keys::shoppingcart::PHPlogin, true);
            s_.set(keys::shoppingcart::PHPloginPass, roll->RollPassword);
            // The password enters the PHP page as an escaped literal.
            s_.set(keys::shoppingcart::PreprocessingText, joinLoginPage(s_, roll->RollPassword));
        }

        // The folder follows the list position, skipped categories counted.
        state_.CurrentRoll = QString::number(index);
        project_.arrays.fillFrom(*roll);
        state_.RollNumber = 0;
        state_.TempStartNumber = roll->RollStartNumber + s_.get(keys::prefs::StartNUmber) - 1;

        CategoryOutcome outcome;
        try {
            outcome = writer_.CreateRoll(project_, state_, progress_);
        } catch (...) {
            outcome = CategoryOutcome::failed(QStringLiteral("Error on Creation"));
        }
        for (const QString& problem : outcome.problems) {
            result_.problems.append(QStringLiteral("Category \"") + roll->RollMainName +
                                    QStringLiteral("\": ") + problem);
        }
        if (outcome.result == CategoryOutcome::Result::Cancelled ||
            publishCancelled(s_, progress_)) {
            result_.stop = PublishStop::Cancelled;
            return false;
        }
        state_.CookieCurNum = 0;
        // Only a category written whole counts as published.
        if (outcome.result == CategoryOutcome::Result::Written) {
            roll->RollCreatedSinceChanges = true;
            result_.written.append(index);
        } else {
            if (outcome.problems.isEmpty())
                result_.problems.append(QStringLiteral("Category \"") + roll->RollMainName +
                                        QStringLiteral("\" was not written completely."));
            result_.failed.append(index);
        }
        afterCategory();
        return true;
    }

    void writeIndexPage(const QString& root) {
        QStringList& problems = result_.problems;
        // The logo bar names the logo file relative to the page's folder.
        addProblem(problems, ShoppingcartFrontEnd::LogoCreate(s_));
        // The head is built here too, so the page has it even when no
        // category was written in this run.
        ShoppingcartFrontEnd::CreateHead(s_);
        addProblem(problems, MainIndexPage::CreateBodyNoJS(s_));
        addProblem(problems, ShoppingcartFrontEnd::loadCustom(s_));
        if (s_.get(keys::shoppingcart::EventAboveAlsoBox))
            addProblem(problems, ShoppingcartFrontEnd::CreateAboveFile(s_, root));
        if (s_.get(keys::shoppingcart::EventBelowAlsoBox))
            addProblem(problems, ShoppingcartFrontEnd::CreateBelowFile(s_, root));

        const QString page = MainIndexPage::CreateMainIndexPage(project_, progress_);
        progress_.setStep(QStringLiteral("Creating html files"));
        progress_.setDetail(QStringLiteral("Creating main index html file"));
        const QString pagePath = QDir(root).filePath(MainIndexPage::fileName(s_));
        const platform::WriteResult pageWritten = platform::writeTextAtomically(pagePath, page);
        if (pageWritten)
            result_.indexPage = pagePath;
        else
            problems.append(QStringLiteral("Error on Index Page Creation: ") + pagePath +
                            QStringLiteral(": ") + pageWritten.error);

        if (!s_.get(keys::shoppingcart::searchbox))
            return;
        const QString listPath = QDir(root).filePath(SearchList::fileName());
        const platform::WriteResult listWritten =
            platform::writeTextAtomically(listPath, SearchList::JSCreateSearchList(project_));
        if (listWritten)
            result_.searchList = listPath;
        else
            problems.append(QStringLiteral("Error in CreateJSSearchPage: ") + listPath +
                            QStringLiteral(": ") + listWritten.error);
    }

    Project& project_;
    Settings& s_;
    const PublishOptions& options_;
    platform::Progress& progress_;
    CategoryWriter& writer_;
    PublishResult& result_;
    PublishState state_;
};

} // namespace

PublishResult PublishSite(Project& project, const PublishOptions& options,
                          platform::Progress& progress) {
    Settings& s = project.settings;
    PublishResult result;
    s.set(keys::shoppingcart::CancelEverything, false);

    const QString root = s.get(keys::Main2::outputfolderText);
    if (root.isEmpty()) {
        platform::showMessage(QStringLiteral("Please select an output folder"));
        result.stop = PublishStop::NoOutputFolder;
        return result;
    }
    if (s.get(keys::Main2::EventNameField).isEmpty()) {
        platform::showMessage(QStringLiteral("Please enter the home name for this site"));
        result.stop = PublishStop::NoSiteName;
        return result;
    }
    if (!QDir().mkpath(root)) {
        platform::showMessage(QStringLiteral("The output folder ") + root +
                              QStringLiteral(" could not be created."));
        result.stop = PublishStop::OutputFolderUnusable;
        return result;
    }

    // The writers point prefs.outfield at each category folder; the root
    // comes back however the run ends.
    s.set(kOutfield, root);
    {
        SettingsRestorer outputFolder(s);
        outputFolder.remember(kOutfield);
        FolderOnlyCategoryWriter folderOnly;
        CategoryWriter& writer = options.writer ? *options.writer : folderOnly;
        try {
            Run(project, options, progress, writer, result).start(root);
        } catch (...) {
            platform::showMessage(QStringLiteral("Error making all"));
            result.stop = PublishStop::Failed;
        }
    }
    if (!result.problems.isEmpty())
        platform::showMessage(summary(result.problems));
    return result;
}

} // namespace merxly
