#pragma once

#include "project/maker_server.h"
#include "settings/settings.h"
#include "ui/help/help_common.h"

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace merxly::ui::help {

// "Check for updates": posts the running version to the maker's server,
// shows the offered release and beta with their change notes, says when
// either is newer, and opens their pages and downloads in the browser (web
// addresses only). Nothing is downloaded by the program itself.
class UpdateProjectWin : public QWidget {
    Q_OBJECT
public:
    UpdateProjectWin(const settings::Settings& settings, const QString& currentVersion,
                     UrlOpener openUrl = desktopUrlOpener(), QWidget* parent = nullptr);

    // The hidden "Check for updates" button's work: starts the post.
    void PushButton1_Action();
    // The answer's body arrived (whatever its status).
    void PageReceived(const QString& content);
    // No answer: no connection, a broken transfer or the timeout.
    void ConnectionFailed(const QString& reason);

    const merxly::project::UpdateOffer& offer() const { return offer_; }
    merxly::project::FormPoster& poster() { return *poster_; }

private:
    void openAddress(const QString& address);

    UrlOpener openUrl_;
    QString server_;
    QString currentVersion_;
    QString UpdateData_;
    merxly::project::UpdateOffer offer_;
    merxly::project::FormPoster* poster_;
    QLabel* versionText_;
    QLabel* bVersionText_;
    QPlainTextEdit* changeField_;
    QPlainTextEdit* bChangeField_;
    QPushButton* downloadButton_;
    QPushButton* bDownloadButton_;
};

} // namespace merxly::ui::help
