#include "project/publish_run.h"

#include "platform/file_io.h"
#include "platform/user_interaction.h"
#include "project/site_files.h"
#include "project/site_template.h"
#include "settings/settings_restorer.h"
#include "site/cart/default_style_sheet.h"
#include "site/pages/include_files.h"
#include "site/pages/logo.h"
#include "site/pages/main_index_page.h"
#include "site/pages/page_head.h"
#include "site/pages/page_template.h"
#include "site/pages/publish_preparation.h"
#include "site/scripts/search_list.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <algorithm>
#include <limits>

using merxly::model::Project;
using merxly::model::Roll;
using merxly::settings::Settings;
using merxly::settings::SettingsRestorer;

namespace merxly::project {
namespace {

constexpr auto kOutfield = keys::prefs::outfield;
constexpr auto kSuffix = keys::prefs::filesuffix;

// A problem of the site output, with what was being made in front.
void addProblem(QStringList& problems, const QString& what, const site::MaybeProblem& problem) {
    if (problem)
        problems.append(what + problem->text);
}

// The one message at the end of a run: a cancel, then the problems met.
QString summary(const PublishResult& result, const QString& root, qsizetype categories) {
    QStringList parts;
    if (result.stop == PublishStop::Cancelled) {
        parts.append(QStringLiteral("Publishing was cancelled after ") +
                     QString::number(result.written.size()) + QStringLiteral(" of ") +
                     QString::number(categories) +
                     QStringLiteral(" categories were written. The main index page was not "
                                    "written, so the site in ") +
                     root + QStringLiteral(" is not complete until it is published again."));
    }
    if (!result.problems.isEmpty()) {
        parts.append((result.stop == PublishStop::Cancelled
                          ? QStringLiteral("Before that, publishing met these problems:\n\n")
                          : QStringLiteral("Publishing ended with these problems:\n\n")) +
                     result.problems.join(u'\n'));
    }
    return parts.join(QStringLiteral("\n\n"));
}

// A written file whose path leads out of the output folder.
QString outsideOutputFolder(const QString& path, const QString& root, const QString& cause) {
    return path + QStringLiteral(" lies outside the output folder ") + root + QStringLiteral(" (") +
           cause + QStringLiteral("); nothing was written there.");
}

QString throughLink() {
    return QStringLiteral("a link in the output folder leads out of it");
}

// What the writers see of the run's progress: the bar runs over whole
// units (the preparation, each category, the index page), and a writer's
// own count moves it within the unit at hand.
class RunProgress final : public platform::Progress {
public:
    static constexpr int kMaximum = 1000;

    RunProgress(platform::Progress& shown, qsizetype units)
        : shown_(shown), units_(std::max<qsizetype>(units, 1)) {}

    // The units before the one now starting are done.
    void startUnit(qsizetype done) {
        done_ = std::clamp<qsizetype>(done, 0, units_);
        show(0, 1);
    }
    void finish() { shown_.setCount(kMaximum, kMaximum); }

    void setStep(const QString& text) override { shown_.setStep(text); }
    void setDetail(const QString& text) override { shown_.setDetail(text); }
    void setCount(int value, int maximum) override { show(value, maximum); }
    void setPicture(const QImage& picture) override { shown_.setPicture(picture); }
    bool cancelRequested() const override { return shown_.cancelRequested(); }

private:
    void show(qint64 value, qint64 maximum) {
        // An empty count moves nothing.
        const qint64 part =
            maximum > 0 ? std::clamp<qint64>(value, 0, maximum) * kMaximum / maximum : 0;
        shown_.setCount(int((qint64(done_) * kMaximum + part) / units_), kMaximum);
    }

    platform::Progress& shown_;
    const qsizetype units_;
    qsizetype done_ = 0;
};

// One run; the caller shows the summary and catches what escapes.
class Run {
public:
    Run(Project& project, const PublishOptions& options, platform::Progress& progress,
        CategoryWriter& writer, PublishResult& result)
        : project_(project), s_(project.settings), options_(options),
          progress_(progress, project.RollList.size() + 2), writer_(writer), result_(result),
          output_(project.settings.get(keys::Main2::outputfolderText)) {}

    void start(const QString& root) {
        progress_.startUnit(0);
        refreshDederXml(root);
        project_.arrays.ArrayReDim();
        s_.set(keys::shoppingcart::CreateHTMLOnly, s_.get(keys::Main2::htmlBox));

        state_.CookieCurNum = 0;
        state_.CurrentOptionNum = 0;
        // The frame comes before the writer's preparation, whose body tags
        // are built from the template.
        site::pages::FrameBuild site = site::pages::buildPageFrame(s_, cutSiteTemplate());
        result_.problems += site.problems;
        frame_ = site.frame;
        // The style sheet every page links to, once at the root.
        addProblem(
            result_.problems, QStringLiteral("Error on CreateCSSsheet: "),
            output_.write(site::cart::kDefaultStyleSheetName, site::cart::defaultStyleSheet()));
        s_.set(keys::prefs::DefaultShippingCost,
               site::pages::SetDefaultShipping(s_, s_.get(keys::prefs::DefaultShippingCost)));
        s_.set(keys::prefs::dollars, site::pages::CheckDollar(s_.get(keys::prefs::dollars)));
        result_.problems += writer_.prepareSite(project_, state_, frame_, output_, progress_);
        state_.lastselectedoption = 0;

        result_.mailWindow = site::pages::CheckSubProcesses(s_);
        if (result_.mailWindow != site::pages::OrderMailWindow::None) {
            result_.stop = PublishStop::OrderMailSettings;
            return;
        }
        for (const QString& warning : site::pages::orderSafetyWarnings(s_))
            platform::showMessage(warning);

        // One category behind a password makes every page of the site a PHP
        // page; the choice stays with the project.
        for (const auto& roll : project_.RollList) {
            if (!roll->RollPassword.isEmpty()) {
                s_.set(kSuffix, QStringLiteral(".php"));
                frame_.suffix = s_.get(kSuffix);
                break;
            }
        }

        for (int i = 0; i < project_.RollList.size(); ++i) {
            progress_.startUnit(1 + i);
            if (publishCancelled(s_, progress_)) {
                result_.stop = PublishStop::Cancelled;
                return;
            }
            if (!writeCategory(i))
                return;
        }

        progress_.startUnit(1 + project_.RollList.size());
        s_.set(kOutfield, root);
        writeIndexPage(root);
        progress_.finish();
    }

private:
    // The site's template cut; a template found without markers makes the
    // built-in one the next used, which the project keeps.
    site::pages::TemplatePieces cutSiteTemplate() {
        SiteTemplate cut = loadCustom(s_);
        if (!cut.problem.isEmpty())
            result_.problems.append(cut.problem);
        return cut.pieces;
    }

    void refreshDederXml(const QString& root) {
        const QString path = QDir(root).filePath(QStringLiteral("deder.xml"));
        const QFileInfo copy(path);
        // The copy is only ever refreshed, never created.
        if (!copy.isFile() || copy.size() == 0 || !options_.refreshDederXml)
            return;
        if (!platform::isInsideFolder(path, root)) {
            result_.problems.append(outsideOutputFolder(path, root, throughLink()));
            return;
        }
        // A refresh that fails has told the user why itself.
        result_.dederXmlRefreshed = options_.refreshDederXml(path);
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
        const site::pages::PageFrame frame =
            site::pages::categoryFrame(frame_, roll->RollTemplate, roll->RollPassword);

        // The folder follows the list position, skipped categories counted.
        state_.CurrentRoll = QString::number(index);
        project_.arrays.fillFrom(*roll);
        state_.RollNumber = 0;
        // Both numbers come from the project file: their sum may not fit,
        // and the highest item number is the one to keep counting from.
        const qint64 startNumber =
            qint64(roll->RollStartNumber) + s_.get(keys::prefs::StartNUmber) - 1;
        state_.TempStartNumber = qint32(std::clamp<qint64>(
            startNumber, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));

        CategoryOutcome outcome;
        try {
            outcome = writer_.CreateRoll(project_, state_, frame, output_, progress_);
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
        if (const QString problem = writeLogoFile(s_, output_); !problem.isEmpty())
            problems.append(problem);
        // The page is built on a frame of its own: the template is cut again,
        // so a site template found without markers gives way to the
        // built-in one here, and the head is there even when no category
        // was written in this run.
        site::pages::PageFrame frame = frame_;
        frame.pieces = cutSiteTemplate();
        frame.head = site::pages::CreateHead(s_);
        frame.customTemplate = site::pages::customTemplateInUse(s_);
        // The body tag is saved with the project.
        if (const QString problem = saveIndexBodyTag(s_, output_); !problem.isEmpty())
            problems.append(problem);
        const QString bodyTag = s_.get(keys::prefs::bodyField);
        if (s_.get(keys::shoppingcart::EventAboveAlsoBox))
            addProblem(
                problems, {},
                output_.write(site::pages::aboveFilePath(), site::pages::CreateAboveFile(s_)));
        if (s_.get(keys::shoppingcart::EventBelowAlsoBox))
            addProblem(
                problems, {},
                output_.write(site::pages::belowFilePath(), site::pages::CreateBelowFile(s_)));

        const QString page = site::pages::CreateMainIndexPage(project_, frame, bodyTag, progress_);
        progress_.setStep(QStringLiteral("Creating html files"));
        progress_.setDetail(QStringLiteral("Creating main index html file"));
        const QString pageName = site::pages::fileName(s_);
        if (const site::MaybeProblem problem = output_.write(pageName, page)) {
            // The name comes from the project file, which may have been made
            // to reach any file of the user's.
            problems.append(QStringLiteral("Error on Index Page Creation: ") + problem->text +
                            (site::leavesOutputFolder(pageName)
                                 ? QStringLiteral(" See the index page's file name and suffix, "
                                                  "file_index_name and File_Suffix in the project.")
                                 : QString()));
        } else {
            result_.indexPage = QDir(root).filePath(pageName);
        }

        if (!s_.get(keys::shoppingcart::searchbox))
            return;
        if (const site::MaybeProblem problem = output_.write(
                site::scripts::fileName(), site::scripts::JSCreateSearchList(project_)))
            problems.append(QStringLiteral("Error in CreateJSSearchPage: ") + problem->text);
        else
            result_.searchList = QDir(root).filePath(site::scripts::fileName());
    }

    Project& project_;
    Settings& s_;
    const PublishOptions& options_;
    RunProgress progress_;
    CategoryWriter& writer_;
    PublishResult& result_;
    PublishState state_;
    site::FolderOutput output_;
    site::pages::PageFrame frame_;
};

} // namespace

PublishResult checkBeforePublishing(Project& project, bool withOrderMail) {
    Settings& s = project.settings;
    PublishResult result;
    QString root = s.get(keys::Main2::outputfolderText);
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
    // A relative folder, from a project file, would be taken against
    // whatever the current folder is by each writer; it is pinned once.
    if (QDir::isRelativePath(root)) {
        root = QFileInfo(root).absoluteFilePath();
        s.set(keys::Main2::outputfolderText, root);
        s.set(kOutfield, root);
    }
    if (!QDir().mkpath(root)) {
        platform::showMessage(QStringLiteral("The output folder ") + root +
                              QStringLiteral(" could not be created."));
        result.stop = PublishStop::OutputFolderUnusable;
        return result;
    }
    if (withOrderMail) {
        result.mailWindow = site::pages::CheckSubProcesses(s);
        if (result.mailWindow != site::pages::OrderMailWindow::None)
            result.stop = PublishStop::OrderMailSettings;
    }
    return result;
}

PublishResult PublishSite(Project& project, const PublishOptions& options,
                          platform::Progress& progress) {
    Settings& s = project.settings;
    s.set(keys::shoppingcart::CancelEverything, false);
    PublishResult result = checkBeforePublishing(project, false);
    if (!result.finished())
        return result;
    const QString root = s.get(keys::Main2::outputfolderText);

    // The writers point prefs.outfield at each category folder; the root
    // comes back however the run ends.
    s.set(kOutfield, root);
    {
        SettingsRestorer outputFolder(s);
        outputFolder.remember(kOutfield);
        // Lives as long as the application: the order rows' stripe phase and
        // the widest thumbnail run on from one publish to the next.
        static PageCategoryWriter pages;
        CategoryWriter& writer = options.writer ? *options.writer : pages;
        try {
            Run(project, options, progress, writer, result).start(root);
        } catch (...) {
            result.problems.append(QStringLiteral("Error making all"));
            result.stop = PublishStop::Failed;
        }
    }
    const QString told = summary(result, root, project.RollList.size());
    if (!told.isEmpty())
        platform::showMessage(told);
    return result;
}

} // namespace merxly::project
