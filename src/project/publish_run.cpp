#include "project/publish_run.h"

#include "platform/app_paths.h"
#include "platform/file_io.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"
#include "project/picture_file_times.h"
#include "project/published_category.h"
#include "project/records_out_of_output.h"
#include "project/shipping_tier_check.h"
#include "project/site_files.h"
#include "project/site_template.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/ordering/order_texts.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/search.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/order_methods.h"
#include "site/cart/default_style_sheet.h"
#include "site/category/category_settings.h"
#include "site/category/order_rows.h"
#include "site/checkout/checkout_page.h"
#include "site/images/picture_record.h"
#include "site/pages/include_files.h"
#include "site/pages/logo.h"
#include "site/pages/main_index_page.h"
#include "site/pages/page_head.h"
#include "site/pages/page_template.h"
#include "site/pages/publish_preparation.h"
#include "site/scripts/price_book.h"
#include "site/scripts/price_book_asp.h"
#include "site/scripts/search_list.h"
#include "site/templates/template_renderer.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <limits>
#include <optional>
#include <sys/stat.h>
#include <thread>

using merxly::model::Project;
using merxly::model::Roll;
using merxly::settings::Settings;

namespace merxly::project {
namespace {

constexpr auto kOutfield = keys::prefs::outfield;
constexpr auto kSuffix = keys::prefs::filesuffix;

// A problem of the site output, with what was being made in front.
void addProblem(QStringList& problems, const QString& what, const site::MaybeProblem& problem) {
    if (problem && !problem->followsStop)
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
    // A run stopped by a problem among the categories leaves some new and
    // some old: the pages sell, but the site is not what the project says.
    if (result.stop == PublishStop::Failed &&
        !(result.written.isEmpty() && result.failed.isEmpty()))
        parts.append(QStringLiteral("Publishing stopped after ") +
                     QString::number(result.written.size()) + QStringLiteral(" of ") +
                     QString::number(categories) +
                     QStringLiteral(" categories were written. The shop in ") + root +
                     QStringLiteral(" must be published again before it is uploaded or served."));
    if (!result.problems.isEmpty()) {
        parts.append((result.stop == PublishStop::Cancelled
                          ? QStringLiteral("Before that, publishing met these problems:\n\n")
                          : QStringLiteral("Publishing ended with these problems:\n\n")) +
                     result.problems.join(u'\n'));
    }
    return parts.join(QStringLiteral("\n\n"));
}

// The built-in texts that failed to fill while it lives, each told once: a
// page written without a piece of it is a problem of the run like any
// other, however many pages lack it.
class FailedFills {
public:
    FailedFills()
        : watch_({{}, [this](const site::Problem& problem) {
                      if (!failed_.contains(problem.text))
                          failed_.append(problem.text);
                  }}) {}

    void reportInto(QStringList& problems) const {
        for (const QString& failure : failed_)
            problems.append(QStringLiteral("A built-in text could not be filled, and the pages "
                                           "that use it lack it: ") +
                            failure);
    }

private:
    QStringList failed_;
    site::ScopedTemplateWatch watch_;
};

// A written file whose path leads out of the output folder.
QString outsideOutputFolder(const QString& path, const QString& root, const QString& cause) {
    return path + QStringLiteral(" lies outside the output folder ") + root + QStringLiteral(" (") +
           cause + QStringLiteral("); nothing was written there.");
}

// A category's products, as a fill of the working arrays gives them.
QList<model::Product> productsOf(const Roll& roll) {
    model::ProductArrays arrays;
    arrays.fillFrom(roll);
    QList<model::Product> products;
    for (int i = 0; i < arrays.size(); ++i)
        products.append(arrays.at(i));
    return products;
}

// Makes the folder and those above it; the reason when it cannot, or "".
// Qt's making says only that it failed, so the first folder missing is
// made here, where the system says why.
QString whyNoFolder(const QString& folder) {
    if (QDir().mkpath(folder))
        return {};
    QString missing = QDir::cleanPath(folder);
    while (!QFileInfo::exists(QFileInfo(missing).path()) && QFileInfo(missing).path() != missing)
        missing = QFileInfo(missing).path();
    const QFileInfo there(missing);
    if (there.exists() && !there.isDir())
        return missing + QStringLiteral(" is a file, not a folder");
    if (::mkdir(QFile::encodeName(missing).constData(), 0777) != 0)
        return qt_error_string(errno);
    return QStringLiteral("the folder could not be made");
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
        using Clock = std::chrono::steady_clock;
        if (!holdOutputFolder())
            return;
        // A category that meets a disk unable to swap its folder is written
        // in place from there: the books take both its figures meanwhile.
        if (options_.amidSwap)
            output_.folder().setSwapHook(
                [this](site::FolderOutput::SwapMoment moment, const QString& folder) {
                    if (moment == site::FolderOutput::SwapMoment::Swapped)
                        options_.amidSwap(folder.mid(3).toInt());
                });
        output_.folder().setInPlaceHook([this](const QString& folder) {
            bool number = false;
            const int index = folder.mid(3).toInt(&number);
            if (number && index >= 0 && index < onDisk_.size())
                booksTakeBothInPlace(index, inPlaceProblems_);
        });
        const auto started = Clock::now();
        pictureRecord_.emplace(root, site::images::PictureRecord::recordFileFor(root));
        {
            const FailedFills failedFills;
            publish(root);
            failedFills.reportInto(result_.problems);
        }
        // What the output met on the disks it wrote to, each told once.
        for (const QString& note : output_.folder().takeNotes())
            platform::showMessage(note);
        setPictureTimes();
        // A record that cannot be kept costs only pictures made again.
        pictureRecord_->save();
        const auto flushed = Clock::now();
        addProblem(result_.problems, {}, output_.folder().makeDurable());
        result_.times.flush = Clock::now() - flushed;
        result_.times.run = Clock::now() - started;
        result_.times.picturesInWork = state_.picturesInWork;
        result_.times.waitedForPictures = state_.images.waitedForWorkers;
    }

private:
    // One run at a time writes into a folder, whichever process runs it: two
    // at once would leave a site of both projects. A second waits for the
    // first to end, or for the user to cancel. A folder where no lock can be
    // made is written without: the run meets the same refusal at its first
    // file and tells it. Something else standing at the lock's name would
    // let two runs write at once, so the run ends there and names it.
    bool holdOutputFolder() {
        bool told = false;
        site::FolderOutput::Hold hold;
        while ((hold = output_.folder().holdFolder()) != site::FolderOutput::Hold::Held &&
               hold != site::FolderOutput::Hold::Unavailable) {
            if (hold == site::FolderOutput::Hold::NotAFile) {
                result_.problems.append(lockInTheWay());
                result_.stop = PublishStop::Failed;
                return false;
            }
            if (!told) {
                progress_.setStep(QStringLiteral("Another publish is writing into this folder"));
                progress_.setDetail(output_.folder().root());
                told = true;
            }
            if (progress_.cancelRequested()) {
                result_.stop = PublishStop::Cancelled;
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

    // What stands at the lock's name, named for the merchant to remove.
    QString lockInTheWay() {
        const QString path =
            QDir(output_.folder().root()).filePath(site::FolderOutput::kLockName.toString());
        const QFileInfo there(path);
        const QString kind = there.isSymLink() ? QStringLiteral("a link")
                             : there.isDir()   ? QStringLiteral("a folder")
                                               : QStringLiteral("a FIFO or a device");
        return QStringLiteral("The output folder's lock ") + path + QStringLiteral(" is ") + kind +
               QStringLiteral(", not a plain file, so publishing cannot keep another publish "
                              "out of the folder. Nothing was written; remove it and publish "
                              "again.");
    }

    // A disk that takes nothing more ends the run; its reason has been told.
    bool diskRefused() {
        if (output_.folder().stopReason().isEmpty())
            return false;
        result_.stop = PublishStop::Failed;
        return true;
    }

    void publish(const QString& root) {
        progress_.startUnit(0);
        if (!lockedCategoriesPriced())
            return;
        // The one setting the run writes before it writes anything: the
        // output folder the window shows is the one the project saves, and
        // the project copy below lands there. Choosing a folder sets both,
        // so this changes nothing but a project whose two disagree.
        s_.set(kOutfield, root);
        refreshDederXml(root);

        state_.CookieCurNum = 0;
        state_.CurrentOptionNum = 0;
        // The site's template cut, and the settings every page of the run
        // reads, built once; a template found without markers gives way to
        // the built-in one, and one category behind a password makes every
        // page of the site a PHP page.
        template_ = cutSiteTemplate(s_);
        if (!template_.problem.isEmpty())
            result_.problems.append(template_.problem);
        for (const auto& roll : project_.RollList)
            facts_.anyPassword = facts_.anyPassword || !roll->RollPassword.isEmpty();
        facts_.builtInTemplate = template_.builtInNext;
        view_ = site::category::runSettings(s_, facts_);
        // A suffix with a line break in it would reach the file names and
        // the clear-cart page's redirect: the run names it without.
        if (const QString suffix = s_.get(kSuffix); site::pages::pageSuffix(suffix) != suffix)
            result_.problems.append(
                QStringLiteral("The pages' suffix, File_Suffix in the project, holds a line break "
                               "or another control character, which no file name or address may "
                               "hold: the pages are named with \"") +
                view_.get(kSuffix) + QStringLiteral("\"."));
        firstCurrency_ = view_.get(keys::prefs::dollars);
        logo_ = std::make_shared<const RunLogo>(view_);
        // The frame comes before the writer's preparation, whose body tags
        // are built from the template.
        site::pages::FrameBuild site = site::pages::buildPageFrame(view_, template_.pieces);
        result_.problems += site.problems;
        frame_ = site.frame;
        // The style sheet every page links to, once at the root.
        addProblem(
            result_.problems, QStringLiteral("Error on CreateCSSsheet: "),
            output_.write(site::cart::kDefaultStyleSheetName, site::cart::defaultStyleSheet()));
        result_.problems += writer_.prepareSite(view_, state_, frame_, output_, progress_);
        state_.lastselectedoption = 0;
        if (diskRefused())
            return;

        result_.mailWindow = site::pages::CheckSubProcesses(view_);
        if (result_.mailWindow != site::pages::OrderMailWindow{}) {
            result_.stop = PublishStop::OrderMailSettings;
            return;
        }
        showSafetyWarnings();

        planCategoryStarts();
        if (!writeBooksForTheRun())
            return;
        for (int i = 0; i < project_.RollList.size(); ++i) {
            progress_.startUnit(1 + i);
            if (progress_.cancelRequested()) {
                result_.stop = PublishStop::Cancelled;
                return;
            }
            if (!writeCategory(i) || diskRefused())
                return;
        }

        writePriceBooks();
        if (const QString warning = site::checkout::noShippingMethodWarning(s_); !warning.isEmpty())
            platform::showMessage(warning);

        progress_.startUnit(1 + project_.RollList.size());
        keepWhatTheUserSees(root);
        writeIndexPage(root);
        removeRemovedCategories();
        removeCopiesOfPrivateFiles();
        moveRecordsOutOfTheOutput();
        progress_.finish();
    }

    // Order records found in the output folder go to the per-user folder,
    // so that no upload of the site puts them over the server's own.
    void moveRecordsOutOfTheOutput() {
        const MovedRecords moved =
            moveRecordsOutOfOutput(output_.folder().root(), platform::AppPaths::configFolder());
        result_.problems += moved.problems;
        if (const QString message = movedRecordsMessage(moved); !message.isEmpty())
            platform::showMessage(message);
    }

    // A category folder the project no longer has (its categories end
    // before it) still offers its products, which the books no longer
    // take: once the index page links it no more, the files the publish
    // wrote there go, by the record kept beside them, and every other file
    // stays, as the merchant's. A folder without that record, from an
    // older release, is named for the merchant to remove.
    void removeRemovedCategories() {
        static const QRegularExpression category(QStringLiteral("^cat([1-9][0-9]*|0)$"));
        const QDir root(output_.folder().root());
        QStringList removed, unrecorded;
        for (const QString& name :
             root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks)) {
            const QRegularExpressionMatch match = category.match(name);
            bool number = false;
            if (!match.hasMatch() ||
                match.captured(1).toLongLong(&number) < project_.RollList.size() || !number)
                continue;
            const QString folder = root.filePath(name);
            const std::optional<QStringList> files =
                readSiteFiles(QDir(folder).filePath(kSiteFilesName.toString()));
            if (!files) {
                if (QFileInfo::exists(QDir(folder).filePath(kCartLinesName.toString())))
                    unrecorded.append(name);
                continue;
            }
            QStringList own = *files;
            own << kCartLinesName.toString() << kCartLinesWritingName.toString()
                << kSiteFilesName.toString();
            for (const QString& file : std::as_const(own))
                addProblem(result_.problems, {}, output_.remove(name + u'/' + file));
            // The folders left empty go, deepest first; one holding a file
            // of the merchant's stays.
            QStringList folders;
            QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                            QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString found = it.next();
                if (!QFileInfo(found).isSymLink())
                    folders.append(found);
            }
            std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
                return a.count(u'/') > b.count(u'/');
            });
            for (const QString& empty : std::as_const(folders))
                QDir().rmdir(empty);
            QDir().rmdir(folder);
            removed.append(QFileInfo::exists(folder)
                               ? name + QStringLiteral(" (the files publishing did not write stay)")
                               : name);
        }
        if (!removed.isEmpty())
            platform::showMessage(
                QStringLiteral("These category folders belong to no category of the project any "
                               "more, so publishing removed the pages and scripts it had written "
                               "there: ") +
                removed.join(QStringLiteral(", ")) + u'.');
        if (!unrecorded.isEmpty())
            platform::showMessage(
                QStringLiteral("These category folders belong to no category of the project any "
                               "more, but were written by an older release that kept no record "
                               "of its files there, so they were left as they are; remove them "
                               "before the site is uploaded, as their pages offer products the "
                               "shop no longer sells: ") +
                unrecorded.join(QStringLiteral(", ")) + u'.');
    }

    // A server that reads no .htaccess hands out whole the copies an editor
    // or a file-transfer program left beside the shop's scripts, its coupon
    // list and its counters; none goes up with the site.
    void removeCopiesOfPrivateFiles() {
        const QStringList removed = removePrivateCopies(output_.folder(), result_.problems);
        if (removed.isEmpty())
            return;
        platform::showMessage(
            QStringLiteral("Publishing removed these copies of the shop's private files from "
                           "the output folder, left there by an editor or a file-transfer "
                           "program, so that none is uploaded: a server that reads no "
                           ".htaccess would hand them out whole.\n\n") +
            removed.join(u'\n'));
    }

    // Where each category starts, as Publish All over every category leaves
    // it: a category's pages never depend on which of those before it this
    // run writes (Publish New, locked ones).
    void planCategoryStarts() {
        QString carried = firstCurrency_;
        CategoryStart start;
        for (const auto& roll : project_.RollList) {
            const QList<model::Product> products = productsOf(*roll);
            starts_.append({carried, start});
            const site::category::CategoryCurrency currency =
                site::category::categoryCurrency(view_, carried, !products.isEmpty());
            carried = currency.pages;
            start = nextCategoryStart(site::category::categorySettings(view_, currency.pages),
                                      products, start);
        }
    }

    // The money rules the pages of the category at `index` count by now.
    site::rules::MoneyRules moneyRulesNow(int index) const {
        const Roll& roll = *project_.RollList.at(index);
        const site::category::CategoryCurrency currency = site::category::categoryCurrency(
            view_, starts_.at(index).currency, !productsOf(roll).isEmpty());
        return site::rules::readMoneyRules(site::category::categorySettings(view_, currency.pages));
    }

    // The lines of the category at `index` as the project prices them now.
    QList<site::rules::PricedItem> linesPricedNow(int index) const {
        const Roll& roll = *project_.RollList.at(index);
        QList<model::Product> products;
        QStringList messages; // told when the category's pages are written
        for (const model::Product& product : productsOf(roll))
            products.append(describedProduct(product, messages));
        const site::category::CategoryCurrency currency = site::category::categoryCurrency(
            view_, starts_.at(index).currency, !products.isEmpty());
        return site::category::categoryCartLines(
            site::category::categorySettings(view_, currency.pages), QString::number(index),
            products, firstItemNumber(roll));
    }

    // The server's price books hold every category of the site, whichever
    // this run wrote: those it kept as unchanged, those locked and those
    // that failed keep their pages, whose orders the books must still take.
    // A category this run wrote is priced as it wrote it; one it left is
    // priced by the lines its pages were written with, kept beside them,
    // so a changed price never refuses the orders of pages that still show
    // the old one. Only a category without that record is priced from the
    // project as Publish All writes it.
    void writePriceBooks() {
        writeBooks(-1, result_.problems);
        QList<site::rules::PricedItem> lines;
        for (const QList<site::rules::PricedItem>& offered : onDisk_)
            lines += offered;
        if (const QString warning = site::scripts::collidingItemsWarning(lines); !warning.isEmpty())
            platform::showMessage(warning);
    }

    // Before the first page is written, the books take exactly what the
    // pages on disk offer; from then on they follow the pages category by
    // category (writeBooks()), so that whenever the run stops, and wherever
    // it is killed, every page on disk sells at its price and no page gone
    // from the disk sells at all. False when the disk refused them: the run
    // then writes nothing more.
    bool writeBooksForTheRun() {
        onDisk_.clear();
        pricedNow_.clear();
        rulesOnDisk_.clear();
        rulesNow_.clear();
        onDiskName_.clear();
        alsoOnDisk_.clear();
        for (int i = 0; i < project_.RollList.size(); ++i) {
            // Stopped in the middle of its pages, written in place: its
            // pages offer those lines too.
            alsoOnDisk_.append(stoppedWritingOnDisk(i));
            const std::optional<CategoryRecord> kept = readCategoryRecord(cartLinesFile(i));
            const bool locked = project_.RollList.at(i)->isLocked() && kept;
            const QList<site::rules::PricedItem> now = locked ? kept->lines : linesPricedNow(i);
            const site::scripts::RuleSet money =
                site::scripts::ruleSet(locked && kept->money ? *kept->money : moneyRulesNow(i));
            pricedNow_.append(now);
            onDisk_.append(kept ? kept->lines : now);
            onDiskName_.append(kept ? QStringLiteral("kept ") + QString::number(i) : newName(i));
            rulesNow_.append(money);
            // A record of an older publish names no rules: its pages are
            // counted by those of today, as they always were.
            rulesOnDisk_.append(kept && kept->money ? site::scripts::ruleSet(*kept->money) : money);
        }
        // Item numbers no two categories share, old lines or new: the
        // books then take each category's lines whole.
        QHash<QString, int> offeredBy;
        bool disjoint = true;
        for (int i = 0; i < onDisk_.size() && disjoint; ++i)
            for (const auto* lines : linesOnDiskOf(i, {&pricedNow_.at(i)}))
                for (const site::rules::PricedItem& line : *lines) {
                    const auto found = offeredBy.constFind(line.item);
                    if (found == offeredBy.constEnd())
                        offeredBy.insert(line.item, i);
                    else if (*found != i)
                        disjoint = false;
                }
        bookMemo_.disjoint = disjoint;
        if (writeBooks(-1, result_.problems))
            return true;
        result_.stop = PublishStop::Failed;
        return false;
    }

    // The lines and rules of each run that wrote some pages of a category
    // in place, oldest first, with when that run began them by the disk's
    // clock (none for this run's).
    struct AlsoOnDisk {
        QList<site::rules::PricedItem> lines;
        site::scripts::RuleSet rules;
        std::optional<qint64> since;
    };

    // The sets the record of a category written in place holds, those its
    // pages may still offer (setsStillOffered()): the record's own time is
    // when its newest run began the category's pages.
    QList<AlsoOnDisk> stoppedWritingOnDisk(int index) {
        const QString file = cartLinesFile(index, kCartLinesWritingName);
        const std::optional<WritingRecord> writing = readWritingRecord(file);
        if (!writing)
            return {};
        QList<StoppedWriting> sets = writing->stopped;
        sets.append({writing->now, QFileInfo(file).lastModified().toMSecsSinceEpoch()});
        QList<bool> offered(sets.size(), true);
        if (sets.size() > 1) {
            QList<qint64> since, times;
            for (const StoppedWriting& set : std::as_const(sets))
                since.append(set.since);
            // The pages and the files beside them; the records, dot-files,
            // are none of them.
            QDirIterator it(QFileInfo(file).path(), QDir::Files, QDirIterator::Subdirectories);
            while (it.hasNext())
                times.append(it.nextFileInfo().lastModified().toMSecsSinceEpoch());
            offered = setsStillOffered(since, times);
        }
        QList<AlsoOnDisk> also;
        for (qsizetype j = 0; j < sets.size(); ++j) {
            if (!offered.at(j))
                continue;
            const site::rules::MoneyRules money =
                sets.at(j).record.money ? *sets.at(j).record.money : moneyRulesNow(index);
            also.append({sets.at(j).record.lines, site::scripts::ruleSet(money), sets.at(j).since});
        }
        return also;
    }

    // The lines the pages on disk of the category at `index` offer, and
    // `more`.
    QList<const QList<site::rules::PricedItem>*>
    linesOnDiskOf(int index, QList<const QList<site::rules::PricedItem>*> more = {}) const {
        more.prepend(&onDisk_.at(index));
        for (const AlsoOnDisk& also : alsoOnDisk_.at(index))
            more.append(&also.lines);
        return more;
    }

    // The name of the lines this run gives the category at `index`, for the
    // books' memo.
    static QString newName(int index) { return QStringLiteral("new ") + QString::number(index); }

    // The books as the pages on disk sell, each category by the lines its
    // pages offer (onDisk_); while the category at `swapping` takes its
    // folder's place they take its old lines and its new ones, since the
    // swap and the books' writes cannot be one step. A book that says what
    // the one on disk says is not written again. False when one could not
    // be written; its problem is added to `problems`.
    bool writeBooks(int swapping, QStringList& problems) {
        QList<site::scripts::LineGroup> lines;
        QList<site::rules::PricedItem> earlier;
        QList<site::scripts::CategoryRules> rules;
        for (int i = 0; i < onDisk_.size(); ++i) {
            rules.append({.folder = QStringLiteral("cat") + QString::number(i),
                          .sets = {rulesOnDisk_.at(i)}});
            if (i == swapping) {
                lines.append({newName(i), pricedNow_.at(i)});
                earlier += onDisk_.at(i);
            } else {
                lines.append({onDiskName_.at(i), onDisk_.at(i)});
            }
            for (const AlsoOnDisk& also : alsoOnDisk_.at(i)) {
                earlier += also.lines;
                rules.last().sets.append(also.rules);
            }
            if (i != swapping)
                continue;
            // Its new rules last, which the order scripts take once its
            // new pages are in place; its old ones first.
            site::scripts::CategoryRules& swapped = rules.last();
            swapped.sets.append(rulesNow_.at(i));
            swapped.swapEdition = cartLinesEdition(pricedNow_.at(i), rulesNow_.at(i).rules);
            // The order scripts narrow the earlier lines of its own items
            // alone: another category whose pages offer two figures side
            // by side keeps both taken.
            QSet<QString> items;
            for (const auto* own : linesOnDiskOf(i))
                for (const site::rules::PricedItem& line : *own)
                    if (!items.contains(line.item)) {
                        items.insert(line.item);
                        swapped.swapItems.append(line.item);
                    }
            swapped.swapHoldsEveryEarlierLine =
                std::none_of(alsoOnDisk_.cbegin(), alsoOnDisk_.cend(),
                             [&, at = 0](const QList<AlsoOnDisk>& also) mutable {
                                 return at++ != swapping && !also.isEmpty();
                             });
        }
        const QString secret = s_.get(keys::shoppingcart::adhocSecret);
        const site::rules::MoneyRules money = site::rules::readMoneyRules(s_);
        bool written = true;
        const auto write = [&](const QString& name, const QByteArray& book, QByteArray& last) {
            if (book == last)
                return;
            if (const site::MaybeProblem problem = output_.write(name, book)) {
                const QString text =
                    QStringLiteral("Error writing the price book: ") + problem->text;
                if (!problem->followsStop && !problems.contains(text))
                    problems.append(text);
                last.clear();
                written = false;
                return;
            }
            last = book;
        };
        write(QLatin1String(site::scripts::priceBookName),
              site::scripts::priceBook(money, lines, secret, earlier, rules, &bookMemo_),
              lastBook_);
        if (settings::orderMethodRow(settings::orderMethod(s_)).target ==
            settings::FormTarget::AspEmail)
            write(QLatin1String(site::scripts::aspPriceBookName),
                  site::scripts::aspPriceBook(money, lines, earlier, &bookMemo_, rules),
                  lastAspBook_);
        return written;
    }

    // The record of the lines the pages of the category at `index` offer,
    // or another record beside it.
    QString cartLinesFile(int index, QStringView name = kCartLinesName) {
        return QDir(output_.folder().root())
            .filePath(QStringLiteral("cat") + QString::number(index) + u'/' + name.toString());
    }

    // Whether the pages this run gives the category at `index` sell other
    // lines, or by other rules, than its pages on disk.
    bool sellsAnew(int index) const {
        return pricedNow_.at(index) != onDisk_.at(index) ||
               rulesNow_.at(index).name != rulesOnDisk_.at(index).name;
    }

    // A category written into its folder in place offers its old figures
    // and its new ones side by side from its first page to its last, and
    // after a stop in the middle: before its first page the books take
    // both, and the record of the new ones lies beside the old one for the
    // runs that follow such a stop. False when either could not be written:
    // its pages are then left as they are.
    bool booksTakeBothInPlace(int index, QStringList& problems) {
        if (!sellsAnew(index))
            return true;
        const QString folder = QStringLiteral("cat") + QString::number(index);
        // The sets of the runs stopped in its middle before stay beside
        // this run's: their pages are on disk until this run writes them
        // again.
        QList<AlsoOnDisk>& also = alsoOnDisk_[index];
        QList<StoppedWriting> stopped;
        for (const AlsoOnDisk& set : std::as_const(also))
            if (set.since)
                stopped.append({{set.lines, set.rules.rules}, *set.since});
        if (const site::MaybeProblem problem = output_.write(
                folder + u'/' + kCartLinesWritingName.toString(),
                cartLinesWritingRecord(pricedNow_.at(index), rulesNow_.at(index).rules, stopped))) {
            if (!problem->followsStop)
                problems.append(problem->text);
            return false;
        }
        also.erase(std::remove_if(also.begin(), also.end(),
                                  [](const AlsoOnDisk& set) { return !set.since; }),
                   also.end());
        also.append({pricedNow_.at(index), rulesNow_.at(index), std::nullopt});
        return writeBooks(-1, problems);
    }

    // A locked category keeps its pages, so the books price it by the lines
    // kept beside them; without those the shop would refuse its orders, or
    // take them at prices its pages do not show. The run refuses to start,
    // naming it.
    bool lockedCategoriesPriced() {
        QStringList unpriced;
        for (int i = 0; i < project_.RollList.size(); ++i) {
            const Roll& roll = *project_.RollList.at(i);
            const QString file = cartLinesFile(i);
            if (roll.isLocked() && QFileInfo(QFileInfo(file).path()).isDir() &&
                !readCartLines(file))
                unpriced.append(QStringLiteral("The category \"") + roll.RollMainName +
                                QStringLiteral("\" is locked, but the prices its published pages "
                                               "offer cannot be read: ") +
                                file +
                                QStringLiteral(" is missing or damaged. The shop could not price "
                                               "its orders, so nothing was published; unlock "
                                               "the category so that it is written again."));
        }
        if (unpriced.isEmpty())
            return true;
        result_.problems += unpriced;
        result_.stop = PublishStop::Failed;
        return false;
    }

    // Each warning once: one shown by an earlier run of this project with the
    // same deciding settings stays quiet. The memory keeps only what holds
    // now, so a warning mended and later brought back is shown again.
    void showSafetyWarnings() {
        QHash<QString, QString> now;
        QList<site::pages::OrderSafetyWarning> warnings =
            site::pages::orderSafetyWarningsWithBasis(s_);
        // Tiers out of order come from a project file the shipping window
        // did not write; the text names the row and the bounds, its basis.
        if (const QString tiers = shippingTierWarning(s_); !tiers.isEmpty())
            warnings.append({tiers, tiers});
        for (const site::pages::OrderSafetyWarning& warning : warnings) {
            now.insert(warning.text, warning.basis);
            const bool seen = options_.shownWarnings != nullptr &&
                              options_.shownWarnings->contains(warning.text) &&
                              options_.shownWarnings->value(warning.text) == warning.basis;
            if (!seen)
                platform::showMessage(warning.text);
        }
        if (options_.shownWarnings != nullptr)
            *options_.shownWarnings = now;
    }

    // "Set the modified date to" of the watermark window, on the full-size
    // pictures the run wrote, each complete by now.
    void setPictureTimes() {
        const std::optional<QDateTime> modified = pictureModifiedTime(s_);
        if (!modified)
            return;
        for (const QString& picture : output_.pictures())
            if (const QString problem = setPictureFileTime(picture, *modified); !problem.isEmpty())
                result_.problems.append(problem);
    }

    // The run changes the user's settings only here, once it has written
    // every category, and only where the change is meant to be seen; a run
    // that stops early leaves them as they were. The main index page then
    // reads them.
    void keepWhatTheUserSees(const QString& root) {
        // A site with a password is a PHP site from now on; the project
        // keeps the suffix.
        if (facts_.anyPassword)
            s_.set(kSuffix, QStringLiteral(".php"));
        // The options window shows the built-in template chosen.
        if (facts_.builtInTemplate)
            keepBuiltInTemplate(s_);
        if (handedOver_) {
            // The page kinds the window's menu shows, which the cart and
            // order form pages rewritten outside a run read.
            s_.set(keys::prefs::TypePop, s_.get(keys::Main2::fTypePopListIndex));
            // A border switched off is saved as border size "0".
            s_.set(keys::prefs::TbBdrPop, site::category::tableBorder(s_));
            // PayPal through the site's own cart offers PayPal beside the
            // order form, which the order method windows then show ticked.
            if (site::category::payPalThroughCart(s_))
                s_.set(keys::shoppingcart::PayPal2, true);
        }
        view_ = site::category::runSettings(s_, facts_);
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

    // The cart item number of a category's first line.
    qint32 firstItemNumber(const Roll& roll) const {
        // Both numbers come from the project file: their sum may not fit,
        // and the highest item number is the one to keep counting from.
        const qint64 startNumber =
            qint64(roll.RollStartNumber) + view_.get(keys::prefs::StartNUmber) - 1;
        return qint32(std::clamp<qint64>(startNumber, std::numeric_limits<qint32>::min(),
                                         std::numeric_limits<qint32>::max()));
    }

    // False when the run ends here.
    bool writeCategory(int index) {
        const std::shared_ptr<Roll> roll = project_.RollList.at(index);
        if (roll->isLocked()) {
            result_.skippedLocked.append(index);
            return true;
        }

        // The category's own template and password, for this category only.
        const site::pages::PageFrame frame =
            site::pages::categoryFrame(frame_, roll->RollTemplate, roll->RollPassword);
        const CategoryStart& start = starts_.at(index).numbers;
        const qint32 firstItem = firstItemNumber(*roll);

        CategoryInput input;
        input.name = roll->RollMainName;
        input.products = productsOf(*roll);
        const site::category::CategoryCurrency currency = site::category::categoryCurrency(
            view_, starts_.at(index).currency, !input.products.isEmpty());
        input.settings = site::category::categorySettings(view_, currency.pages);
        input.firstScriptDollars = currency.firstScript;
        input.scriptDollars = currency.laterScripts;
        input.logo = logo_;
        input.pictureRecord = pictureRecord_ ? &*pictureRecord_ : nullptr;
        input.keepPictures = options_.onlyChanged;
        // Published and changed neither in itself nor in what its pages read.
        const QByteArray from = categoryPagesDigest(input, frame, firstItem, start);
        // One whose record of its lines is lost is written again, so that the
        // books price it by its pages.
        if (options_.onlyChanged && roll->RollCreatedSinceChanges &&
            roll->RollPublishedFrom == from && readCartLines(cartLinesFile(index)) &&
            !QFileInfo::exists(cartLinesFile(index, kCartLinesWritingName))) {
            result_.skippedUnchanged.append(index);
            state_.lastselectedoption = 0;
            return true;
        }

        // The folder follows the list position, skipped categories counted.
        state_.CurrentRoll = QString::number(index);
        state_.RollNumber = 0;
        state_.TempStartNumber = firstItem;
        state_.CurrentOptionNum = start.optionNumber;
        state_.stripePhase = start.stripePhase;

        // The category is written aside and takes its folder's place only
        // once it is whole, with the record of its lines: a run that stops
        // in it leaves its old pages, and the books take their prices.
        const QString folder = QStringLiteral("cat") + state_.CurrentRoll;
        CategoryOutcome outcome;
        if (const site::MaybeProblem problem = output_.folder().beginFolder(folder)) {
            outcome =
                CategoryOutcome::failed(QStringLiteral("Error on Creation: ") + problem->text);
            if (problem->followsStop)
                outcome.problems.clear();
        } else if (output_.folder().writesInPlace() &&
                   !booksTakeBothInPlace(index, outcome.problems)) {
            outcome.result = CategoryOutcome::Result::Failed;
        } else {
            try {
                handedOver_ = true;
                outcome = writer_.CreateRoll(input, state_, frame, output_, progress_);
            } catch (...) {
                outcome = CategoryOutcome::failed(QStringLiteral("Error on Creation"));
            }
        }
        if (outcome.result == CategoryOutcome::Result::Written && !progress_.cancelRequested())
            putInPlace(index, outcome);
        else
            output_.folder().dropFolder();
        for (const QString& problem : outcome.problems) {
            result_.problems.append(QStringLiteral("Category \"") + roll->RollMainName +
                                    QStringLiteral("\": ") + problem);
        }
        if (outcome.result == CategoryOutcome::Result::Cancelled || progress_.cancelRequested()) {
            result_.stop = PublishStop::Cancelled;
            if (pictureRecord_)
                pictureRecord_->categoryDropped(folder);
            return false;
        }
        state_.CookieCurNum = 0;
        // Only a category written whole counts as published.
        if (outcome.result == CategoryOutcome::Result::Written) {
            // One with a picture problem is written again by "Publish New".
            roll->RollCreatedSinceChanges = !outcome.picturesDue;
            roll->RollPublishedFrom = from;
            if (pictureRecord_)
                pictureRecord_->categoryWritten(QStringLiteral("cat") + state_.CurrentRoll);
            result_.written.append(index);
        } else {
            // Its old pages stay, or it has none: "Publish New" writes it
            // again, though it was published before.
            if (pictureRecord_)
                pictureRecord_->categoryDropped(folder);
            roll->RollCreatedSinceChanges = false;
            if (outcome.problems.isEmpty())
                result_.problems.append(QStringLiteral("Category \"") + roll->RollMainName +
                                        QStringLiteral("\" was not written completely."));
            result_.failed.append(index);
        }
        state_.lastselectedoption = 0;
        return true;
    }

    // Puts the category written aside in place with the lines its pages
    // were written with, kept beside them for the price books of this run
    // and of the runs that leave it as it is. A record or a swap that
    // fails leaves the old category, and the category failed.
    void putInPlace(int index, CategoryOutcome& outcome) {
        const QList<site::rules::PricedItem> lines = pricedNow_.at(index);
        const QString folder = QStringLiteral("cat") + QString::number(index);
        site::MaybeProblem problem =
            output_.write(folder + u'/' + kCartLinesName.toString(),
                          cartLinesRecord(lines, rulesNow_.at(index).rules));
        // Its pages are whole: the record of the new lines written in place
        // has said all it had to.
        if (!problem && QFileInfo::exists(cartLinesFile(index, kCartLinesWritingName)))
            problem = output_.remove(folder + u'/' + kCartLinesWritingName.toString());
        if (!problem)
            problem = output_.write(folder + u'/' + kSiteFilesName.toString(), siteFiles(folder));
        // The books take the old pages and the new ones while the folder
        // is swapped, and then the pages on disk alone: the new ones, or the
        // old ones again when the swap failed. Pages that sell as they sold
        // leave the books as they are.
        const bool sellAnew = sellsAnew(index) || !alsoOnDisk_.at(index).isEmpty();
        const bool booksTakeBoth = !problem && (!sellAnew || writeBooks(index, outcome.problems));
        if (!booksTakeBoth) {
            output_.folder().dropFolder();
        } else {
            if (options_.atSwap)
                options_.atSwap(index, false);
            problem = output_.folder().finishFolder();
            outcome.problems += std::exchange(inPlaceProblems_, {});
            if (!problem && QFileInfo::exists(cartLinesFile(index, kCartLinesWritingName)))
                problem = output_.remove(folder + u'/' + kCartLinesWritingName.toString());
            if (!problem && options_.atSwap)
                options_.atSwap(index, true);
        }
        if (booksTakeBoth && !problem) {
            onDisk_[index] = lines;
            onDiskName_[index] = newName(index);
            rulesOnDisk_[index] = rulesNow_.at(index);
            alsoOnDisk_[index].clear();
        }
        if (sellAnew)
            writeBooks(-1, outcome.problems);
        if (booksTakeBoth && !problem)
            return;
        outcome.result = CategoryOutcome::Result::Failed;
        if (problem && !problem->followsStop)
            outcome.problems.append(problem->text);
    }

    // The record of the files the publish wrote into the category folder:
    // those of this run, and those an earlier one wrote that are there still
    // (pictures kept as they were, pages of products since removed).
    QByteArray siteFiles(const QString& folder) {
        const QDir inPlace(QDir(output_.folder().root()).filePath(folder));
        QStringList files;
        if (const auto earlier = readSiteFiles(inPlace.filePath(kSiteFilesName.toString())))
            for (const QString& file : *earlier)
                if (QFileInfo(inPlace.filePath(file)).isFile())
                    files.append(file);
        for (const QString& written : output_.folder().writtenInFolder())
            files.append(written.mid(folder.size() + 1));
        files.removeAll(kSiteFilesName.toString());
        files.removeAll(kCartLinesWritingName.toString());
        return siteFilesRecord(files);
    }

    void writeIndexPage(const QString& root) {
        QStringList& problems = result_.problems;
        // The logo bar names the logo file relative to the page's folder.
        if (const QString problem = writeLogoFile(logo_->file(), output_.folder());
            !problem.isEmpty())
            problems.append(problem);
        // The page is built on a frame of its own: the template is cut again,
        // so a site template found without markers gives way to the
        // built-in one here, and the head is there even when no category
        // was written in this run.
        site::pages::PageFrame frame = frame_;
        // The index page cuts the template again: a fault already told is
        // not told twice.
        const SiteTemplate cut = cutSiteTemplate(view_);
        if (!cut.problem.isEmpty() && !problems.contains(cut.problem))
            problems.append(cut.problem);
        frame.pieces = cut.pieces;
        frame.head = site::pages::CreateHead(view_);
        frame.customTemplate = site::pages::customTemplateInUse(view_);
        const IndexBodyTag body = indexBodyTag(view_, output_.folder());
        QString bodyTag = s_.get(keys::prefs::bodyField);
        if (!body.problem.isEmpty()) {
            problems.append(body.problem);
        } else {
            // The body tag is saved with the project.
            s_.set(keys::prefs::bodyField, body.tag);
            bodyTag = body.tag;
        }
        if (view_.get(keys::shoppingcart::EventAboveAlsoBox))
            addProblem(
                problems, {},
                output_.write(site::pages::aboveFilePath(), site::pages::CreateAboveFile(view_)));
        if (view_.get(keys::shoppingcart::EventBelowAlsoBox))
            addProblem(
                problems, {},
                output_.write(site::pages::belowFilePath(), site::pages::CreateBelowFile(view_)));

        const Project site{project_.RollList, model::ProductArrays(), view_};
        const QString page = site::pages::CreateMainIndexPage(site, frame, bodyTag, progress_);
        progress_.setStep(QStringLiteral("Creating html files"));
        progress_.setDetail(QStringLiteral("Creating main index html file"));
        const QString pageName = site::pages::fileName(view_);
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

        if (!view_.get(keys::shoppingcart::searchbox))
            return;
        if (const site::MaybeProblem problem =
                output_.write(site::scripts::fileName(), site::scripts::JSCreateSearchList(site)))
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
    PictureNotingOutput output_;
    site::pages::PageFrame frame_;
    SiteTemplate template_;
    site::category::SiteFacts facts_;
    // The settings the run's pages read (site::category::runSettings).
    Settings view_;
    // The currency sign as the first category finds it.
    QString firstCurrency_;
    std::shared_ptr<const RunLogo> logo_;
    // A category was handed to the writer.
    bool handedOver_ = false;
    // Where each category starts: the currency sign carried into it and its
    // numbering.
    struct Start {
        QString currency;
        CategoryStart numbers;
    };
    QList<Start> starts_;
    // By list position, the lines each category's pages on disk offer, and
    // those this run gives it.
    QList<QList<site::rules::PricedItem>> onDisk_, pricedNow_;
    // And the money rules they count by.
    QList<site::scripts::RuleSet> rulesOnDisk_, rulesNow_;
    // The lines and rules a category written in place offers beside those
    // of onDisk_ until its last page is written (AlsoOnDisk).
    QList<QList<AlsoOnDisk>> alsoOnDisk_;
    // What writing the books for a category written in place at its swap met.
    QStringList inPlaceProblems_;
    // The names the books' memo knows each category's lines on disk by.
    QStringList onDiskName_;
    // What the books of this run have rendered.
    site::scripts::PriceBookMemo bookMemo_;
    // The books as this run last wrote them.
    QByteArray lastBook_, lastAspBook_;
    // The pictures of the site made in this run and earlier ones.
    std::optional<site::images::PictureRecord> pictureRecord_;
};

} // namespace

PublishResult checkBeforePublishing(Project& project, bool withOrderMail) {
    Settings& s = project.settings;
    PublishResult result;
    QString root = s.get(keys::Main2::outputfolderText);
    // Everything missing is named at once, in the words of the window's
    // labels, so the user fills it all in one go.
    QStringList missing;
    if (root.isEmpty())
        missing.append(QStringLiteral("Please select an output folder: press \"Select\" beside "
                                      "\"Output Folder:\" and choose where the site is "
                                      "written."));
    if (s.get(keys::Main2::EventNameField).isEmpty())
        missing.append(QStringLiteral("Please enter the home name for this site in the field "
                                      "\"Name For Overall Site\"."));
    if (!missing.isEmpty()) {
        const QString text =
            (missing.size() > 1 ? QStringLiteral("Publishing needs two things first:\n\n")
                                : QString()) +
            missing.join(QStringLiteral("\n\n"));
        if (root.isEmpty()) {
            result.stop = PublishStop::NoOutputFolder;
            result.chooseOutputFolder =
                platform::interaction().askChoice(text, QStringLiteral("Select Output Folder"),
                                                  {}) == platform::UserInteraction::Answer::Yes;
        } else {
            platform::showMessage(text);
            result.stop = PublishStop::NoSiteName;
        }
        return result;
    }
    // A relative folder, from a project file, would be taken against
    // whatever the current folder is by each writer; it is pinned once, and
    // the window shows the folder as it is used.
    if (QDir::isRelativePath(root)) {
        root = QFileInfo(root).absoluteFilePath();
        s.set(keys::Main2::outputfolderText, root);
        s.set(kOutfield, root);
    }
    if (const QString why = whyNoFolder(root); !why.isEmpty()) {
        platform::showMessage(QStringLiteral("The output folder ") + root +
                              QStringLiteral(" could not be created: ") + why + u'.');
        result.stop = PublishStop::OutputFolderUnusable;
        return result;
    }
    if (const QString shortage = platform::descriptorShortage(); !shortage.isEmpty()) {
        platform::showMessage(shortage);
        result.stop = PublishStop::Failed;
        return result;
    }
    if (withOrderMail) {
        result.mailWindow = site::pages::CheckSubProcesses(s);
        if (result.mailWindow != site::pages::OrderMailWindow{})
            result.stop = PublishStop::OrderMailSettings;
    }
    return result;
}

PublishResult PublishSite(Project& project, const PublishOptions& options,
                          platform::Progress& progress) {
    PublishResult result = checkBeforePublishing(project, false);
    if (!result.finished())
        return result;
    const QString root = project.settings.get(keys::Main2::outputfolderText);
    PageCategoryWriter pages;
    CategoryWriter& writer = options.writer ? *options.writer : pages;
    try {
        Run(project, options, progress, writer, result).start(root);
    } catch (...) {
        result.problems.append(QStringLiteral("Error making all"));
        result.stop = PublishStop::Failed;
    }
    const QString told = summary(result, root, project.RollList.size());
    if (!told.isEmpty())
        platform::showMessage(told);
    return result;
}

} // namespace merxly::project
