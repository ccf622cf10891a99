/*
 * Shows a feedback form and posts its contents to a server. Submit checks the e-mail field,
 * gathers the fields in form() and hands them to the poster; the outcome arrives later as a
 * signal. PageReceived then thanks the user and closes the window, while ConnectionFailed leaves
 * it open with the text still in it. An edit guard watches over unsent input, and openAs asks it
 * before changing the preselected type.
 */
#include "ui/help/feedback_win.h"

#include "platform/user_interaction.h"
#include "settings/keys/application/desktop.h"
#include "ui/help/help_common.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/fixed_placement.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace merxly::ui::help {

using widgets::placeAt;

namespace {

void makeWrappedText(QWidget* parent, const char* name, const QString& text, const QRect& rect) {
    auto* label = placeAt(new QLabel(text, parent), QLatin1String(name), rect);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
}

QLineEdit* makeField(QWidget* parent, const char* name, const QRect& rect) {
    return placeAt(new QLineEdit(parent), QLatin1String(name), rect);
}

} // namespace

// The server address and the marker are read from the settings once, so a later change applies to
// the next window. The poster is a child of this window and is deleted with it, so its signals
// cannot reach a window that is gone.
FeedbackWin::FeedbackWin(const settings::Settings& settings, const QString& currentVersion,
                         QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint),
      server_(settings.get(keys::Maker::ServerAddress)),
      marker_(settings.get(keys::Maker::FeedbackMarker)), currentVersion_(currentVersion),
      poster_(new merxly::project::FormPoster(this)) {
    setObjectName(QStringLiteral("FeedbackWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("User Feedback"));
    setFixedSize(618, 518);

    makeWrappedText(
        this, "StaticText4",
        QStringLiteral("Please send us feedback on what you think. Please specify if this "
                       "is a bug report or a feature report."),
        {20, 10, 578, 36});
    makeWrappedText(this, "StaticText1", QStringLiteral("Name"), {20, 56, 120, 20});
    nameField_ = makeField(this, "nameField", {150, 54, 320, 24});
    makeWrappedText(this, "StaticText2", QStringLiteral("Email   *(required)"), {20, 88, 125, 20});
    emailField_ = makeField(this, "EmailField", {150, 86, 320, 24});
    makeWrappedText(this, "StaticText3", QStringLiteral("Country"), {20, 120, 120, 20});
    countryField_ = makeField(this, "Countryfield", {150, 118, 320, 24});
    makeWrappedText(this, "StaticText6", QStringLiteral("Type"), {20, 152, 120, 20});
    typePop_ = placeAt(new QComboBox(this), QStringLiteral("TypePop"), {150, 150, 200, 26});
    // The order matters: openAs uses the number of a Kind as an index into this list, and form()
    // passes on the index, not the text. Inserting an entry in the middle would shift the meaning
    // of those after it.
    typePop_->addItems({QStringLiteral("Feature Request"), QStringLiteral("Bug Report"),
                        QStringLiteral("Comment"), QStringLiteral("other")});
    typePop_->setCurrentIndex(0);
    makeWrappedText(this, "StaticText7", QStringLiteral("Comment"), {20, 186, 120, 20});
    commentField_ =
        placeAt(new QPlainTextEdit(this), QStringLiteral("CommentField"), {20, 208, 578, 262});
    // Tab moves on to the next widget instead of putting a tab character into the comment.
    commentField_->setTabChangesFocus(true);
    commentField_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* close = placeAt(new QPushButton(QStringLiteral("Close"), this),
                          QStringLiteral("PushButton1"), {20, 480, 80, 26});
    auto* submit = placeAt(new QPushButton(QStringLiteral("Submit"), this),
                           QStringLiteral("PushButton2"), {518, 480, 80, 26});
    close->setAutoDefault(false);
    submit->setAutoDefault(false);
    // Goes through the guard instead of calling close() directly, so unsent text is asked about.
    // The guard is created further down, which works because the lambda looks up edits_ at the
    // moment of the click.
    connect(close, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(submit, &QPushButton::clicked, this, &FeedbackWin::PushButton2_Action);
    // Both outcomes are connected here, before a post can be started, so neither is missed.
    connect(poster_, &merxly::project::FormPoster::received, this, &FeedbackWin::PageReceived);
    connect(poster_, &merxly::project::FormPoster::failed, this, &FeedbackWin::ConnectionFailed);
    // A message typed and not sent is asked about before it goes, by Close,
    // Escape, Ctrl+W and the close box alike.
    edits_ = new ui::widgets::EditGuard(*this);
}

// Preselects the type of feedback, for example when the window is opened from different places. If
// the guard reports changes, nothing is touched, so a half-written message keeps the type the user
// gave it.
void FeedbackWin::openAs(Kind kind) {
    if (edits_->changed())
        return;
    typePop_->setCurrentIndex(static_cast<int>(kind));
    // Follows the index change so that the preselected type belongs to the remembered state and
    // does not count as the user's own edit.
    edits_->remember();
}

// Takes a snapshot of the fields as they stand, without trimming or checking them. Line breaks in
// the comment come out of toPlainText() as "\n".
merxly::project::FeedbackForm FeedbackWin::form() const {
    merxly::project::FeedbackForm form;
    form.name = nameField_->text();
    form.email = emailField_->text();
    form.country = countryField_->text();
    // The position in the list, from 0 for "Feature Request" to 3 for "other".
    form.typeIndex = typePop_->currentIndex();
    // The field's own line ends are sent.
    form.comment = commentField_->toPlainText();
    form.version = currentVersion_;
    form.marker = marker_;
    // There is no QuickTime on this platform.
    form.quickTimeInstalled = false;
    return form;
}

// Without an accepted address, a message is shown and nothing is sent; the form stays as it is,
// ready to be completed.
void FeedbackWin::PushButton2_Action() {
    if (!merxly::project::feedbackAddressGiven(emailField_->text())) {
        platform::showMessage(
            QStringLiteral("Please enter your  email address so that we can get back to you"));
        return;
    }
    // The fields are gathered at this moment, so typing after the click does not alter what is
    // sent. The window stays open until one of the two signals arrives.
    poster_->post(merxly::project::serverUrl(server_, merxly::project::kFeedbackPath),
                  merxly::project::feedbackFields(form()));
}

void FeedbackWin::PageReceived() {
    platform::showMessage(QStringLiteral("The feedback was received. Thanks"),
                          platform::UserInteraction::MessageKind::Information);
    // Comes after the message because closing also deletes the window.
    close();
}

// Nothing is retried from here. Another click on Submit builds and posts the form afresh from the
// fields.
void FeedbackWin::ConnectionFailed() {
    // What was typed stays, so the user can send it again later.
    platform::showMessage(
        QStringLiteral("Unable to connect to the internet. Please connect to the internet first"));
}

} // namespace merxly::ui::help
