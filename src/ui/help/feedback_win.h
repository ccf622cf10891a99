#pragma once

#include "project/maker_server.h"
#include "settings/settings.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::help {

// "User Feedback": a feature request, bug report, comment or other message
// posted with a few facts about the program to the maker's server. Any
// answer counts as received and closes the form; no answer at all keeps the
// form as typed and says so.
class FeedbackWin : public QWidget {
    Q_OBJECT
public:
    FeedbackWin(const settings::Settings& settings, const QString& currentVersion,
                QWidget* parent = nullptr);

    // Submit: checks the e-mail field and starts the post.
    void PushButton2_Action();
    void PageReceived();
    void ConnectionFailed();

    // The kinds of message the form sends, in the order of its pop-up.
    enum class Kind { FeatureRequest = 0, BugReport = 1, Comment = 2 };
    // The Help item the form was opened by chooses its kind; a form with
    // something typed keeps the kind the user chose.
    void openAs(Kind kind);

    // The form as it would be posted now.
    merxly::project::FeedbackForm form() const;
    merxly::project::FormPoster& poster() { return *poster_; }

private:
    QString server_;
    QString marker_;
    QString currentVersion_;
    merxly::project::FormPoster* poster_;
    QLineEdit* nameField_;
    QLineEdit* emailField_;
    QLineEdit* countryField_;
    QComboBox* typePop_;
    QPlainTextEdit* commentField_;
    widgets::EditGuard* edits_ = nullptr;
};

} // namespace merxly::ui::help
