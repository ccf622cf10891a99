#include "ui/project/project_window.h"

#include "base/text_helpers.h"
#include "model/default_folders.h"
#include "model/site_secret.h"
#include "platform/app_paths.h"
#include "platform/user_interaction.h"
#include "platform/version.h"
#include "project/category_list.h"
#include "project/unpriced_products.h"
#include "project/update_prompt_switch.h"
#include "settings/keys/application/album.h"
#include "settings/keys/application/category.h"
#include "settings/keys/application/output.h"
#include "settings/keys/application/output_folder_text.h"
#include "settings/keys/page/page_kind.h"
#include "ui/widgets/anchored_placement.h"
#include "ui/widgets/check_mark.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/folder_path_label.h"
#include "ui/widgets/layout_font.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QUrl>

using merxly::model::Project;
using merxly::model::Roll;
using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::ui::project {
namespace {

using A = ui::widgets::AnchoredPlacement;

constexpr auto kOutputFolder = keys::Main2::outputfolderText;
constexpr auto kSiteName = keys::Main2::EventNameField;
constexpr auto kCheckMark = keys::Main2::Canvas1Visible;
constexpr auto kTypePop = keys::Main2::fTypePopListIndex;
constexpr auto kTextOnly = keys::Main2::htmlBox;
constexpr auto kPageKinds = keys::prefs::TypePop;

QFont pointFont(int points, const QString& family = {}) {
    return ui::widgets::layoutFont(family, points);
}

QFont smallFont() {
    return pointFont(11);
}

} // namespace

ProjectWindow::ProjectWindow(QWidget* parent)
    : QMainWindow(parent), ownProject_(std::make_unique<Project>()), project_(ownProject_.get()) {
    build();
}

ProjectWindow::ProjectWindow(Project& project, QWidget* parent)
    : QMainWindow(parent), project_(&project) {
    build();
}

ProjectWindow::~ProjectWindow() {
    // The list and its model read the project, which a window of its own
    // releases before the base class deletes the children: detach them first.
    rollBox_->setModel(nullptr);
    delete model_;
}

QString ProjectWindow::startFolder(const Key<QString>& key) const {
    const QString folder = project_->settings.get(key);
    return folder.isEmpty() ? platform::AppPaths::defaultFolder() : folder;
}

void ProjectWindow::build() {
    setObjectName(QStringLiteral("Main2"));
    setWindowTitle(QStringLiteral("Merxly Professional by Merxly Labs"));
    hooks_.openIndexPage = [](const QString& path) {
        QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    };

    auto* central = new QWidget(this);
    central->setMinimumSize(823, 620);
    setCentralWidget(central);
    placement_ = new ui::widgets::AnchoredPlacement(central, {823, 620});

    buildTopRows(central);
    buildCategoryList(central);
    auto* group = new QGroupBox(QStringLiteral("Category Properties"), central);
    place(group, QStringLiteral("GroupBox1"), {17, 408, 789, 155}, A::Left | A::Right | A::Bottom);
    buildDetailsGroup(group);

    buildBottomRow(central);
    setFocusOrder();
    addHoverHelp();

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(merxly::project::kUpdatePromptDelayMs);
    connect(timer1_, &QTimer::timeout, this, &ProjectWindow::offerUpdatePrompt);
    timer1_->start();

    showSettings();
    sizeColumns();
}

void ProjectWindow::place(QWidget* widget, const QString& name, QRect rect, int anchors) {
    widget->setObjectName(name);
    placement_->place(widget, rect, anchors);
}

// The output folder, the site name and the add button above the list.
void ProjectWindow::buildTopRows(QWidget* central) {
    auto* outputCaption = new QLabel(QStringLiteral("Output Folder:"), central);
    outputCaption->setFont(pointFont(11));
    place(outputCaption, QStringLiteral("StaticTextx(0)"), {23, 11, 87, 19}, A::Left | A::Top);
    canvas1_ = new QLabel(central);
    canvas1_->setPixmap(ui::widgets::checkMarkPicture({28, 28}));
    place(canvas1_, QStringLiteral("Canvas1"), {119, 11, 28, 28}, A::Left | A::Top);
    canvas1_->hide();
    selectFolder_ = new QPushButton(QStringLiteral("Select"), central);
    selectFolder_->setFont(smallFont());
    place(selectFolder_, QStringLiteral("SelectFolderButton"), {157, 11, 69, 20}, A::Left | A::Top);
    connect(selectFolder_, &QPushButton::clicked, this, &ProjectWindow::chooseOutputFolder);
    auto* banner = new QLabel(QStringLiteral("Merxly Professional"), central);
    banner->setFont(pointFont(24, QStringLiteral("Arial")));
    banner->setAlignment(Qt::AlignCenter);
    banner->setWordWrap(true);
    place(banner, QStringLiteral("StaticTextx(1)"), {260, 10, 250, 31}, A::None);
    addButton_ = new QPushButton(QStringLiteral("Add && Configure New Category"), central);
    place(addButton_, QStringLiteral("AddButton"), {594, 11, 205, 20}, A::Top | A::Right);
    connect(addButton_, &QPushButton::clicked, this, &ProjectWindow::addCategory);

    htmlBox_ = new QCheckBox(QStringLiteral("Only Make Text Files (.html,.php.asp....)"), central);
    htmlBox_->setFont(smallFont());
    place(htmlBox_, QStringLiteral("htmlBox"), {21, 43, 246, 20}, A::None);
    connect(htmlBox_, &QCheckBox::toggled, this,
            [this](bool on) { project_->settings.set(kTextOnly, on); });
    auto* siteCaption = new QLabel(QStringLiteral("Name For Overall Site"), central);
    QFont underlined = smallFont();
    underlined.setUnderline(true);
    siteCaption->setFont(underlined);
    // Right-aligned and ending a gap before the field, so that a wider font
    // neither cuts the caption nor runs it into the field.
    siteCaption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    place(siteCaption, QStringLiteral("StaticTextx(2)"), {450, 43, 156, 19}, A::Top | A::Right);
    eventNameField_ = new ui::widgets::EditSelectAllField(central);
    eventNameField_->setFont(smallFont());
    place(eventNameField_, QStringLiteral("EventNameField"), {614, 42, 185, 20}, A::Top | A::Right);
    connect(eventNameField_, &QLineEdit::textEdited, this,
            [this](const QString& text) { project_->settings.set(kSiteName, text); });

    outputfolderText_ = new QLabel(central);
    outputfolderText_->setTextFormat(Qt::PlainText);
    outputfolderText_->setFont(pointFont(12));
    place(outputfolderText_, QStringLiteral("outputfolderText"), {4, 70, 14, 19}, A::Left | A::Top);
    outputfolderText_->hide();
    // The hidden label holds the folder for the rest of the program; this
    // one shows it to the user.
    outputFolderPath_ = new ui::widgets::FolderPathLabel(central);
    outputFolderPath_->setFont(smallFont());
    place(outputFolderPath_, QStringLiteral("OutputFolderPath"), {275, 43, 170, 19},
          A::Left | A::Top | A::Right);
}

// The categories and the help line under them.
void ProjectWindow::buildCategoryList(QWidget* central) {
    model_ = new merxly::project::CategoryListModel(*project_, this);
    rollBox_ = new QTableView(central);
    rollBox_->setModel(model_);
    rollBox_->setSelectionBehavior(QAbstractItemView::SelectRows);
    rollBox_->setSelectionMode(QAbstractItemView::SingleSelection);
    rollBox_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    rollBox_->setSortingEnabled(false);
    rollBox_->setDragEnabled(false);
    // Tab leaves the list instead of walking its cells.
    rollBox_->setTabKeyNavigation(false);
    rollBox_->verticalHeader()->hide();
    rollBox_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    rollBox_->setColumnHidden(merxly::project::CategoryListModel::Path, true);
    rollBox_->installEventFilter(this);
    place(rollBox_, QStringLiteral("RollBox"), {20, 70, 783, 318},
          A::Left | A::Top | A::Right | A::Bottom);
    // The details follow the current row whatever moved it.
    connect(rollBox_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { UpdateRollBox(current.row()); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { UpdateRollBox(-1); });

    msgText_ = new QLabel(central);
    msgText_->setTextFormat(Qt::PlainText);
    msgText_->setFont(pointFont(11));
    msgText_->setAlignment(Qt::AlignCenter);
    // One line as wide as the list, in the gap between the list and the
    // group: the longest help text fits, and the group never covers it.
    place(msgText_, QStringLiteral("MsgText"), {20, 389, 783, 18}, A::Left | A::Right | A::Bottom);
}

// Publishing, the kinds of pages and the ad hoc items.
void ProjectWindow::buildBottomRow(QWidget* central) {
    publishNew_ = new QPushButton(QStringLiteral("Publish New"), central);
    QFont bold = publishNew_->font();
    bold.setBold(true);
    publishNew_->setFont(bold);
    place(publishNew_, QStringLiteral("RemakeNewButton"), {20, 573, 105, 22}, A::Left | A::Bottom);
    connect(publishNew_, &QPushButton::clicked, this, [this] { PublishSite(true); });
    fTypePop_ = new QComboBox(central);
    fTypePop_->addItems({QStringLiteral("Show Both Order and Albums Pages "),
                         QStringLiteral("Show Only Order Pages "),
                         QStringLiteral("Show Only Album Pages")});
    place(fTypePop_, QStringLiteral("fTypePop"), {139, 576, 271, 20}, A::Left | A::Bottom);
    connect(fTypePop_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // The setting follows the menu, so the project file carries the choice.
        if (index >= 0) {
            project_->settings.set(kTypePop, index);
            project_->settings.set(kPageKinds, index);
        }
    });
    versionText_ = new QLabel(platform::versionText(), central);
    versionText_->setTextFormat(Qt::PlainText);
    versionText_->setFont(pointFont(9));
    versionText_->setAlignment(Qt::AlignCenter);
    place(versionText_, QStringLiteral("VersionText"), {422, 578, 143, 13}, A::Right | A::Bottom);
    adHocButton_ = new QPushButton(QStringLiteral("Ad Hoc Items"), central);
    place(adHocButton_, QStringLiteral("ADHOCBUTTON"), {577, 573, 110, 22}, A::Right | A::Bottom);
    connect(adHocButton_, &QPushButton::clicked, this, [this] {
        if (hooks_.showAdHocWindow)
            hooks_.showAdHocWindow();
    });
    publishAll_ = new QPushButton(QStringLiteral("Publish All"), central);
    publishAll_->setFont(bold);
    place(publishAll_, QStringLiteral("RemakeAllButton"), {699, 573, 100, 22},
          A::Right | A::Bottom);
    connect(publishAll_, &QPushButton::clicked, this, [this] { PublishSite(false); });
}

void ProjectWindow::setFocusOrder() {
    // Every control in reading order, row by row.
    QWidget* const focusOrder[] = {
        selectFolder_,
        addButton_,
        htmlBox_,
        eventNameField_,
        rollBox_,
        nameField_,
        descField_,
        lockBox_,
        templateBox_,
        templateField_,
        templateButton_,
        passBox_,
        passField_,
        deleteButton_,
        propertiesButton_,
        editButton_,
        saveCategoryButton_,
        publishNew_,
        fTypePop_,
        adHocButton_,
        publishAll_,
    };
    for (std::size_t i = 1; i < std::size(focusOrder); ++i)
        setTabOrder(focusOrder[i - 1], focusOrder[i]);
}

void ProjectWindow::addHoverHelp() {
    const std::pair<QWidget*, const char*> help[] = {
        {addButton_, "Add and Configure additional categories"},
        {selectFolder_, "Select Where to save the dEder to"},
        {eventNameField_, "Enter a name for the current full site"},
        {deleteButton_, "Remove the Selected category"},
        {editButton_, "Edit the selected category"},
        {propertiesButton_, "Edit the selected category name and description"},
        {publishNew_, "Create the dEder using only the changed categories"},
        {publishAll_, "Create the dEder remaking all categories"},
        {fTypePop_,
         "Select how to show the dEder. Show either the album view or order page view or both"},
        {versionText_, "Current Version Number"},
    };
    for (const auto& [widget, text] : help) {
        hoverHelp_.insert(widget, QString::fromLatin1(text));
        widget->setAttribute(Qt::WA_Hover);
        widget->installEventFilter(this);
    }
}

void ProjectWindow::buildDetailsGroup(QWidget* group) {
    // Places are given in window coordinates; the group starts at 17, 408.
    auto* placement = new ui::widgets::AnchoredPlacement(group, {789, 155});
    const auto place = [&](QWidget* widget, const QString& name, QRect rect, int anchors) {
        widget->setObjectName(name);
        placement->place(widget, rect.translated(-17, -408), anchors);
        return widget;
    };
    const auto button = [&](const char* caption, const char* name, QRect rect, int anchors,
                            void (ProjectWindow::*action)()) {
        auto* pushButton = new QPushButton(QString::fromLatin1(caption), group);
        place(pushButton, QString::fromLatin1(name), rect, anchors);
        connect(pushButton, &QPushButton::clicked, this, action);
        return pushButton;
    };

    place(new QLabel(QStringLiteral("Name:"), group), QStringLiteral("StaticText1"),
          {33, 435, 77, 20}, A::None);
    nameField_ = new QLineEdit(group);
    place(nameField_, QStringLiteral("NameField"), {119, 435, 211, 20}, A::None);
    place(new QLabel(QStringLiteral("Description"), group), QStringLiteral("StaticText2"),
          {33, 472, 77, 20}, A::None);
    descField_ = new QPlainTextEdit(group);
    descField_->setTabChangesFocus(true);
    place(descField_, QStringLiteral("DescField"), {119, 471, 211, 57}, A::None);
    lockBox_ = new QCheckBox(
        QStringLiteral("Lock this category (its files will not be updated when publishing)"),
        group);
    place(lockBox_, QStringLiteral("LockBox"), {342, 434, 457, 21}, A::None);
    lockBox_->setEnabled(false);
    templateBox_ = new QCheckBox(QStringLiteral("Different Template than rest of site?"), group);
    place(templateBox_, QStringLiteral("templateBox"), {342, 468, 257, 20}, A::None);
    templateField_ = new QLineEdit(group);
    templateField_->setFont(smallFont());
    place(templateField_, QStringLiteral("TemplateField"), {611, 468, 120, 20}, A::None);
    templateButton_ = button("Select", "templateButton2", {736, 468, 60, 20}, A::None,
                             &ProjectWindow::chooseTemplate);
    templateButton_->setFont(smallFont());
    passBox_ = new QCheckBox(QStringLiteral("Different Password than rest of site?"), group);
    place(passBox_, QStringLiteral("PassBox"), {342, 502, 257, 21}, A::None);
    passField_ = new QLineEdit(group);
    passField_->setEchoMode(QLineEdit::Password);
    passField_->setFont(smallFont());
    place(passField_, QStringLiteral("PassField"), {611, 502, 120, 20}, A::None);

    // Each field is enabled exactly while its box is ticked.
    templateField_->setEnabled(false);
    passField_->setEnabled(false);
    connect(templateBox_, &QCheckBox::toggled, templateField_, &QWidget::setEnabled);
    connect(passBox_, &QCheckBox::toggled, passField_, &QWidget::setEnabled);

    deleteButton_ = button("Remove Category", "DeleteButton", {119, 535, 130, 20},
                           A::Left | A::Bottom, &ProjectWindow::removeCategory);
    propertiesButton_ = new QPushButton(QStringLiteral("Properties"), group);
    place(propertiesButton_, QStringLiteral("PropButton"), {411, 535, 100, 20},
          A::Right | A::Bottom);
    connect(propertiesButton_, &QPushButton::clicked, this, [this] {
        if (const auto roll = model_->rollAt(currentRow()); roll && hooks_.showCategoryProperties)
            hooks_.showCategoryProperties(roll);
    });
    editButton_ = button("Edit Category", "EditButton", {523, 535, 130, 20}, A::Right | A::Bottom,
                         &ProjectWindow::editCategory);
    saveCategoryButton_ = button("Save Category", "PushButton1", {664, 535, 130, 20},
                                 A::Right | A::Bottom, &ProjectWindow::saveCategory);
}

void ProjectWindow::sizeColumns() {
    // The viewport has not always taken its new size yet when the list's
    // resize arrives, so the list's own width decides.
    const int width = rollBox_->width() - 2 * rollBox_->frameWidth();
    const double shares[merxly::project::CategoryListModel::ColumnCount] = {0.3, 0.4, 0.0,
                                                                            0.1, 0.1, 0.1};
    for (int column = 0; column < merxly::project::CategoryListModel::ColumnCount; ++column) {
        if (column != merxly::project::CategoryListModel::Path)
            rollBox_->setColumnWidth(column, int(width * shares[column]));
    }
}

void ProjectWindow::showSettings() {
    const Settings& settings = project_->settings;
    outputfolderText_->setText(settings.get(kOutputFolder));
    outputFolderPath_->setPath(settings.get(kOutputFolder));
    // Once shown, the check mark stays for the whole run, while there is a
    // folder it stands for.
    if (settings.get(kCheckMark))
        canvas1_->show();
    if (settings.get(kOutputFolder).isEmpty())
        canvas1_->hide();
    eventNameField_->setText(settings.get(kSiteName));
    htmlBox_->setChecked(settings.get(kTextOnly));
    const int typePop = settings.get(kTypePop);
    fTypePop_->setCurrentIndex(typePop >= 0 && typePop < fTypePop_->count() ? typePop : 0);
}

void ProjectWindow::reloadCategories(const QString& projectFile) {
    // A project without a file is another one each time: its warnings are
    // news again. One loaded again keeps what it has shown.
    if (projectFile.isEmpty())
        warningsOfProjects_[QString()].clear();
    projectFile_ = projectFile;
    shownWarnings_ = &warningsOfProjects_[projectFile];
    model_->reload();
    rollBox_->setCurrentIndex({});
    rollBox_->clearSelection();
}

void ProjectWindow::projectSavedAs(const QString& projectFile) {
    if (projectFile == projectFile_)
        return;
    warningsOfProjects_[projectFile] = *shownWarnings_;
    projectFile_ = projectFile;
    shownWarnings_ = &warningsOfProjects_[projectFile];
}

void ProjectWindow::categorySaved(const std::shared_ptr<Roll>& roll) {
    if (!roll)
        return;
    // The editor's save appends a new category to the project itself: the
    // list hears of it here, as an inserted row.
    model_->follow();
    int row = merxly::project::categories::indexOf(*project_, roll.get());
    if (row < 0)
        row = model_->append(roll);
    else
        model_->rollChanged(row);
    rollBox_->setCurrentIndex(model_->index(row, 0));
    rollBox_->scrollTo(model_->index(row, 0));
    UpdateRollBox(row);
}

int ProjectWindow::currentRow() const {
    const QModelIndex current = rollBox_->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ProjectWindow::UpdateRollBox(int row) {
    const std::shared_ptr<Roll> roll = model_->rollAt(row);
    // A tick with no category chosen would be dropped: the box waits for one.
    lockBox_->setEnabled(bool(roll));
    if (!roll) {
        nameField_->clear();
        descField_->clear();
        lockBox_->setChecked(false);
        templateBox_->setChecked(false);
        templateField_->clear();
        passBox_->setChecked(false);
        passField_->clear();
        return;
    }
    nameField_->setText(roll->RollMainName);
    ui::widgets::EditSelectAllArea::showStored(descField_, roll->RollMainDesc);
    lockBox_->setChecked(roll->isLocked());
    templateField_->setText(roll->RollTemplate);
    templateBox_->setChecked(!roll->RollTemplate.isEmpty());
    passField_->setText(roll->RollPassword);
    passBox_->setChecked(!roll->RollPassword.isEmpty());
}

void ProjectWindow::focusCategoryList() {
    rollBox_->setFocus(Qt::OtherFocusReason);
}

void ProjectWindow::chooseOutputFolder() {
    // The chooser opens where the site is written now, if anywhere.
    const QString current = project_->settings.get(kOutputFolder);
    const auto folder =
        platform::interaction().chooseFolder(QStringLiteral("Select your output folder"),
                                             !current.isEmpty() && QFileInfo(current).isDir()
                                                 ? current
                                                 : startFolder(model::DefaultFolders::kOut));
    if (!folder)
        return;
    const QString path = base::GetFullPath(QFileInfo(*folder));
    Settings& settings = project_->settings;
    settings.set(kOutputFolder, path);
    settings.set(keys::prefs::outfield, path);
    settings.set(kCheckMark, true);
    showSettings();
}

void ProjectWindow::enableHookedButtons() {
    adHocButton_->setEnabled(bool(hooks_.showAdHocWindow));
    propertiesButton_->setEnabled(bool(hooks_.showCategoryProperties));
    editButton_->setEnabled(bool(hooks_.openCategoryEditor));
}

void ProjectWindow::showEvent(QShowEvent* event) {
    enableHookedButtons();
    QMainWindow::showEvent(event);
}

void ProjectWindow::addCategory() {
    if (addConfig_) {
        addConfig_->raise();
        addConfig_->activateWindow();
        return;
    }
    addConfig_ = new WinAddConfig(*project_, this);
    addConfig_->setDefaultInFolder(startFolder(model::DefaultFolders::kIn));
    addConfig_->setPrescaleHook(hooks_.showPrescaleDialog);
    connect(addConfig_, &WinAddConfig::configureCategory, this,
            [this](const NewCategoryRequest& request) {
                if (hooks_.openNewCategoryEditor)
                    hooks_.openNewCategoryEditor(request);
            });
    addConfig_->show();
}

void ProjectWindow::removeCategory() {
    const int row = currentRow();
    const std::shared_ptr<Roll> roll = model_->rollAt(row);
    if (!roll)
        return;
    const QString question = QStringLiteral("Remove the category \"") + roll->RollMainName +
                             QStringLiteral("\" and its products from the project?");
    if (platform::interaction().ask(question, false) != platform::UserInteraction::Answer::Yes)
        return;
    model_->remove(row);
    rollBox_->setCurrentIndex({});
    rollBox_->clearSelection();
    UpdateRollBox(-1);
}

void ProjectWindow::saveCategory() {
    const int row = currentRow();
    const std::shared_ptr<Roll> roll = model_->rollAt(row);
    if (!roll)
        return;
    const QString name = nameField_->text();
    // The product editor saves a category by its name: two categories of one
    // name would share their products.
    if (merxly::project::categories::indexOfName(*project_, name, roll.get()) >= 0) {
        platform::showMessage(merxly::project::categories::duplicateNameMessage(name));
        nameField_->setFocus();
        return;
    }
    roll->RollMainName = name;
    roll->RollMainDesc = ui::widgets::EditSelectAllArea::stored(descField_);
    roll->RollLock = lockBox_->isChecked() ? QStringLiteral("Yes") : QStringLiteral("No");
    roll->RollTemplate = templateBox_->isChecked() ? templateField_->text() : QString();
    roll->RollPassword = passBox_->isChecked() ? passField_->text() : QString();
    model_->rollChanged(row);
}

void ProjectWindow::chooseTemplate() {
    const auto file = platform::interaction().chooseOpenFile(QStringLiteral("Select"), {});
    if (file && QFileInfo::exists(*file))
        templateField_->setText(QFileInfo(*file).absoluteFilePath());
}

void ProjectWindow::editCategory() {
    if (const auto roll = model_->rollAt(currentRow()); roll && hooks_.openCategoryEditor)
        hooks_.openCategoryEditor(roll);
}

void ProjectWindow::offerUpdatePrompt() {
    timer1_->stop();
    // Over a question or a window that holds the keyboard the prompt would
    // cover it or hide behind it: it waits until that is answered.
    if (QApplication::activeModalWidget() != nullptr) {
        constexpr int kWaitForModalMs = 1000;
        timer1_->start(kWaitForModalMs);
        return;
    }
    if (merxly::project::updatePromptWanted() && hooks_.showUpdatePrompt)
        hooks_.showUpdatePrompt();
}

merxly::project::PublishResult ProjectWindow::PublishSite(bool onlyChanged) {
    std::unique_ptr<merxly::project::CategoryWriter> writer;
    if (hooks_.makeCategoryWriter)
        writer = hooks_.makeCategoryWriter();
    merxly::project::PublishOptions options;
    options.onlyChanged = onlyChanged;
    options.writer = writer.get();
    options.refreshDederXml = hooks_.refreshDederXml;
    options.shownWarnings = shownWarnings_;
    const PublishWork work = [this, &options](platform::Progress& progress) {
        return merxly::project::PublishSite(*project_, options, progress);
    };
    // The site's price book carries the key ad-hoc buttons are signed with.
    // A project without one gets it here, before the run, which only reads
    // settings; it is kept with the project from now on.
    merxly::model::ensureAdhocSecret(project_->settings);
    // What can stop the run is asked before the progress window shows.
    merxly::project::PublishResult result = merxly::project::checkBeforePublishing(*project_);
    // The user asked for the folder chooser: with a folder chosen the run
    // goes on, unless the site name the same message asked for is still
    // missing.
    if (result.stop == merxly::project::PublishStop::NoOutputFolder && result.chooseOutputFolder) {
        chooseOutputFolder();
        if (!project_->settings.get(kOutputFolder).isEmpty()) {
            if (project_->settings.get(kSiteName).isEmpty())
                result.stop = merxly::project::PublishStop::NoSiteName;
            else
                result = merxly::project::checkBeforePublishing(*project_);
        }
    }
    if (result.finished())
        result = hooks_.runPublish ? hooks_.runPublish(this, work) : work(platform::noProgress());

    switch (result.stop) {
    case merxly::project::PublishStop::NoSiteName:
        eventNameField_->setFocus();
        break;
    case merxly::project::PublishStop::OrderMailSettings:
        if (hooks_.showOrderMailSettings)
            hooks_.showOrderMailSettings(result.mailWindow);
        break;
    default:
        break;
    }
    showSettings(); // the run may have changed the page suffix and the output folder
    model_->allChanged();
    if (result.finished() && hooks_.closeProductEditor)
        hooks_.closeProductEditor();
    // Not a fault of the run: the site is whole, but these products cannot
    // be bought there.
    if (result.finished()) {
        const QString unpriced = merxly::project::unpricedProductsNote(
            merxly::project::countUnpricedProducts(*project_, result.written));
        if (!unpriced.isEmpty())
            platform::showMessage(unpriced, platform::UserInteraction::MessageKind::Information);
    }
    if (result.openIndexPage() && hooks_.openIndexPage)
        hooks_.openIndexPage(result.indexPage);
    // The run's last message gives the focus back to the button that
    // started it, where a Return meant for that message would start the
    // whole run again. The category list takes it instead, unless a stop
    // above put it where the user has to act.
    if (QWidget* focus = focusWidget();
        focus == nullptr || qobject_cast<QPushButton*>(focus) != nullptr)
        rollBox_->setFocus(Qt::OtherFocusReason);
    // Once the run's windows are gone the window manager may hand the
    // keyboard to any window of the program (a prompt that came up during
    // the run); the user goes on here.
    if (result.finished() && isVisible())
        activateWindow();
    return result;
}

bool ProjectWindow::RollBox_KeyDown(QKeyEvent* event) {
    const int rows = model_->rowCount();
    const int row = currentRow();
    int target = -1;
    if (event->key() == Qt::Key_Up && row > 0)
        target = row - 1;
    else if (event->key() == Qt::Key_Down && rows > 0 && row < rows - 1)
        target = row + 1;
    if (target >= 0)
        rollBox_->setCurrentIndex(model_->index(target, 0));
    return true;
}

bool ProjectWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == rollBox_) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Tab still moves the focus on; every other key is the list's.
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
                return RollBox_KeyDown(key);
        } else if (event->type() == QEvent::Resize) {
            sizeColumns();
        }
        return QMainWindow::eventFilter(watched, event);
    }
    const auto help = hoverHelp_.constFind(watched);
    if (help != hoverHelp_.constEnd()) {
        switch (event->type()) {
        case QEvent::Enter:
            msgText_->setText(*help);
            helpShownFor_ = watched;
            break;
        case QEvent::Leave:
        case QEvent::Hide:
            // A late leave of the control the mouse came from must not wipe
            // the help of the one it is over now.
            if (helpShownFor_ == watched)
                clearHelp();
            break;
        default:
            break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void ProjectWindow::clearHelp() {
    msgText_->clear();
    helpShownFor_ = nullptr;
}

void ProjectWindow::changeEvent(QEvent* event) {
    if (event->type() == QEvent::ActivationChange) {
        if (isActiveWindow())
            versionText_->setText(QStringLiteral("Version ") + platform::versionText());
        else
            clearHelp(); // a window opened over the control; no leave may follow
    }
    QMainWindow::changeEvent(event);
}

} // namespace merxly::ui::project
