/*
 * Asks the maker's server which versions are on offer and shows the answer on a release tab and a
 * beta tab. PushButton1_Action starts the post and returns; the result comes back later through
 * the poster's signals, to PageReceived or ConnectionFailed. PageReceived parses the reply into
 * offer_, fills both tabs and enables a download button where the version is newer. The website
 * and download buttons take their address from offer_ and go through openAddress, the one place
 * here that calls the opener.
 */
#include "ui/help/update_project_win.h"

#include "platform/user_interaction.h"
#include "settings/keys/application/desktop.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"

#include <QDateTime>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace merxly::ui::help {

using widgets::placeAt;

namespace {

// The version labels show text out of the server's reply. Plain text format makes any markup in it
// appear as typed instead of being rendered.
QLabel* plainLabel(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
    auto* label = placeAt(new QLabel(text, parent), QLatin1String(name), rect);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QPlainTextEdit* makeNotes(QWidget* parent, const char* name, const QRect& rect) {
    auto* field = placeAt(new QPlainTextEdit(parent), QLatin1String(name), rect);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return field;
}

} // namespace

UpdateProjectWin::UpdateProjectWin(const settings::Settings& settings,
                                   const QString& currentVersion, UrlOpener openUrl,
                                   QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      openUrl_(std::move(openUrl)), server_(settings.get(keys::Maker::ServerAddress)),
      currentVersion_(currentVersion), poster_(new merxly::project::FormPoster(this)) {
    setObjectName(QStringLiteral("UpdateProjectWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Check for updates"));
    setFixedSize(554, 295);

    plainLabel(this, "StaticText4",
               QStringLiteral("The first step is to click the check for updates button. Then if "
                              "there is an update you can download it."),
               {20, 8, 514, 34})
        ->setWordWrap(true);
    auto* tabs = placeAt(new QTabWidget(this), QStringLiteral("TabPanel1"), {14, 46, 526, 238});

    // Created without a parent because addTab puts the page into the tab widget, which then owns
    // it. The same holds for the beta page.
    auto* release = new QWidget;
    tabs->addTab(release, QStringLiteral("Release Version"));
    plainLabel(release, "StaticText5", QStringLiteral("Current Loaded Version:"),
               {10, 10, 205, 20});
    plainLabel(release, "CurrentVersionText", currentVersion_, {220, 10, 170, 20});
    plainLabel(release, "StaticText1", QStringLiteral("Current Downloadable Version:"),
               {10, 34, 205, 20});
    versionText_ = plainLabel(release, "VersionText", QStringLiteral("NA"), {220, 34, 170, 20});
    plainLabel(release, "StaticText3", QStringLiteral("Changes:"), {10, 58, 180, 20});
    changeField_ = makeNotes(release, "ChangeField", {10, 80, 375, 118});
    auto* go = ui::widgets::placeButton(release, "GoButton", QStringLiteral("Go To Website"),
                                        {398, 80, 110, 26});
    downloadButton_ = ui::widgets::placeButton(release, "DownloadButton",
                                               QStringLiteral("Download"), {398, 114, 110, 26});
    // Stays disabled until PageReceived finds a newer release; the beta button waits in the same
    // way.
    downloadButton_->setEnabled(false);
    auto* check = ui::widgets::placeButton(
        release, "PushButton1", QStringLiteral("Check for updates"), {398, 170, 110, 26});
    // Hidden but still connected and enabled: CheckUpdateWin finds it by the name PushButton1 and
    // clicks it from code to start the check. Removing it as unused would stop that start.
    check->hide();

    auto* beta = new QWidget;
    tabs->addTab(beta, QStringLiteral("Beta Version"));
    plainLabel(beta, "StaticText2", QStringLiteral("Current Downloadable Version:"),
               {10, 10, 205, 20});
    bVersionText_ = plainLabel(beta, "bVersionText", QStringLiteral("NA"), {220, 10, 170, 20});
    plainLabel(beta, "StaticText6", QStringLiteral("Changes:"), {10, 34, 205, 20});
    bChangeField_ = makeNotes(beta, "bChangeField", {10, 56, 375, 142});
    auto* bGo = ui::widgets::placeButton(beta, "bGoButton", QStringLiteral("Go To Website"),
                                         {398, 56, 110, 26});
    bDownloadButton_ = ui::widgets::placeButton(beta, "bDownloadButton", QStringLiteral("Download"),
                                                {398, 90, 110, 26});
    bDownloadButton_->setEnabled(false);

    connect(check, &QPushButton::clicked, this, &UpdateProjectWin::PushButton1_Action);
    // The lambdas capture the window and read offer_ at the moment of the click, so the buttons
    // follow the latest reply without being connected again.
    connect(go, &QPushButton::clicked, this, [this] { openAddress(offer_.page); });
    connect(downloadButton_, &QPushButton::clicked, this, [this] { openAddress(offer_.download); });
    connect(bGo, &QPushButton::clicked, this, [this] { openAddress(offer_.betaPage); });
    connect(bDownloadButton_, &QPushButton::clicked, this,
            [this] { openAddress(offer_.betaDownload); });
    // The poster is a child of this window, so it is deleted along with it and its signals need no
    // disconnecting.
    connect(poster_, &merxly::project::FormPoster::received, this, &UpdateProjectWin::PageReceived);
    connect(poster_, &merxly::project::FormPoster::failed, this,
            &UpdateProjectWin::ConnectionFailed);
    closeOnCtrlW(this);
}

// The request carries the version as it was passed in and the local time of the click. Nothing is
// shown yet.
void UpdateProjectWin::PushButton1_Action() {
    poster_->post(
        merxly::project::serverUrl(server_, merxly::project::kUpdatePath),
        merxly::project::updateRequestFields(currentVersion_, QDateTime::currentDateTime()));
}

// The labels and notes are filled before the version is tested, so a reply without a release
// version still replaces the starting "NA". It then returns early: no button is enabled and no
// message appears, even if a beta version was parsed.
void UpdateProjectWin::PageReceived(const QString& content) {
    UpdateData_ = content;
    offer_ = merxly::project::parseUpdateReply(UpdateData_);
    versionText_->setText(offer_.version);
    widgets::EditSelectAllArea::showStored(changeField_, offer_.changes);
    bVersionText_->setText(offer_.betaVersion);
    widgets::EditSelectAllArea::showStored(bChangeField_, offer_.betaChanges);
    if (offer_.version.isEmpty())
        return;
    // The comparisons and the message use the version without surrounding blanks, while the label
    // and the request keep it as given.
    const QString running = currentVersion_.trimmed();
    if (merxly::project::releaseIsNewer(running, offer_.version))
        downloadButton_->setEnabled(true);
    // The beta is judged separately from the release, so one reply can enable both download
    // buttons.
    if (merxly::project::betaIsNewer(running, offer_.betaVersion))
        bDownloadButton_->setEnabled(true);
    QString message = merxly::project::updateMessage(running, offer_);
    // An empty message means there is nothing to tell, and no box opens.
    if (!message.isEmpty()) {
        // CR is turned into LF, the line break a message box expects.
        message.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        platform::showMessage(message, platform::UserInteraction::MessageKind::Information);
    }
}

// The tabs are left as they were, so versions from an earlier reply stay visible after a failed
// check.
void UpdateProjectWin::ConnectionFailed(const QString& reason) {
    // "No internet" misleads when the computer is online and only the
    // update server is not reachable: the reason says which it was.
    platform::showMessage(QStringLiteral("The update server could not be reached. ") + reason);
}

// An address that is empty or not a web address is dropped without a message, and so is every
// address when no opener was given.
void UpdateProjectWin::openAddress(const QString& address) {
    // The reply comes from the network: only web pages are handed on.
    if (address.isEmpty() || !merxly::project::isWebAddress(address) || !openUrl_)
        return;
    // The test above sees the address as received; blanks around it are cut off only here, for the
    // URL.
    openUrl_(QUrl(address.trimmed()));
}

} // namespace merxly::ui::help
