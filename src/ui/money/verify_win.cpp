/*
 * Builds a window of tick boxes, one per entry of the required-field table, fills it from two
 * stored settings and writes both back. The constructor places the controls, lets Event_Open fill
 * them and creates the edit guard last; Cancel goes through that guard. The ticks have no setting
 * of their own: Save turns them into the script text in JSVerify, and Event_Open reads them back
 * out of that text. Boxes, ticks and table entries share one index, so their order has to match.
 */
#include "ui/money/verify_win.h"

#include "settings/catalogue.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "site/rules/required_fields.h"
#include "ui/money/money_widgets.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/fixed_placement.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using merxly::settings::Settings;
using merxly::site::rules::kRequiredFieldCount;
using merxly::site::rules::requiredFields;
using merxly::ui::widgets::placeAt;

namespace merxly::ui::money {

namespace {

// Where each box stands: the billing boxes down the left column, the card
// and shipping boxes down the right one.
constexpr const char* kLeftColumn[] = {"BNamebox",  "BAddressBox", "BCityBox",  "BStateBox",
                                       "BZipBox",   "BCountryBox", "BPhoneBox", "BFaxBox",
                                       "Bemailbox", "BCompanyBox"};
constexpr const char* kRightColumn[] = {"CCnumber", "CCdate", "NameBox",    "AddressBox", "CityBox",
                                        "StateBox", "ZipBox", "CountryBox", "PhoneBox",   "FaxBox"};

// Looks the name up in both columns at once, since they share the row height: row n stands at y =
// 58 + 22 * n. BCityBox is row 2 on the left and gets y 102; CityBox is row 4 on the right and
// gets y 146. Row 9 ends at y 276, just above the message group at 282, so an eleventh row would
// run into it.
QRect boxPlace(const QString& name) {
    for (int row = 0; row < 10; ++row) {
        if (name == QLatin1String(kLeftColumn[row]))
            return {20, 58 + 22 * row, 180, 20};
        if (name == QLatin1String(kRightColumn[row]))
            return {214, 58 + 22 * row, 190, 20};
    }
    // A name in neither column gets an empty rectangle, so a new required field needs an entry
    // here too.
    return {};
}

} // namespace

VerifyWin::VerifyWin(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("winVerify"));
    setWindowTitle(QStringLiteral("Verify on Submit"));
    // Closing deletes the window, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(416, 392);
    setMinimumSize(64, 64);
    setFont(systemFont());

    auto* intro = placeLabel(this, QStringLiteral("StaticText1"),
                             QStringLiteral("On Submit Require the following (any checked items "
                                            "viewers will have to enter before they can submit "
                                            "their order) :"),
                             QRect(14, 10, 388, 42));
    intro->setWordWrap(true);
    for (int i = 0; i < kRequiredFieldCount; ++i) {
        const auto& field = requiredFields()[i];
        boxes_[i] = placeAt(new QCheckBox(QLatin1String(field.caption), this),
                            QLatin1String(field.box), boxPlace(QLatin1String(field.box)));
    }
    auto* group = placeAt(new QGroupBox(QStringLiteral("Message to user"), this),
                          QStringLiteral("GroupBox1"), QRect(10, 282, 396, 74));
    auto* hint = placeLabel(group, QStringLiteral("StaticText2"),
                            QStringLiteral("This is the text for the user prompt. The part of the "
                                           "form that needs to be filled is appended to the end of "
                                           "your message."),
                            QRect(10, 18, 376, 28));
    hint->setWordWrap(true);
    hint->setFont(systemFont(10));
    message_ = placeAt(new QLineEdit(group), QStringLiteral("EditField1"), QRect(10, 46, 376, 22));

    auto* cancel = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                           QStringLiteral("CancelButton1"), QRect(10, 362, 80, 24));
    cancel->setAutoDefault(false);
    auto* save = placeAt(new QPushButton(QStringLiteral("Save"), this),
                         QStringLiteral("SaveButton1"), QRect(326, 362, 80, 24));
    save->setDefault(true);
    clickOnReturn(*this, *save);
    // The lambda reads edits_ when the button is clicked, so it may be connected before the guard
    // exists.
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });

    Event_Open();
    edits_ = new widgets::EditGuard(*this);
}

void VerifyWin::Event_Open() {
    const auto ticked = site::rules::requiredFieldsIn(settings_.get(keys::prefs::JSVerify));
    for (int i = 0; i < kRequiredFieldCount; ++i)
        boxes_[i]->setChecked(ticked[i]);
    message_->setText(settings_.get(keys::shoppingcart::JSMessageToUser));
}

void VerifyWin::SaveButton1_Action() {
    const QString prompt = site::rules::cleanPrompt(message_->text());
    // Stored before the script is built, so settings_ already holds the new prompt when
    // requiredFieldScript receives it; the script gets the same cleaned text.
    settings_.set(keys::shoppingcart::JSMessageToUser, prompt);
    std::array<bool, kRequiredFieldCount> ticked{};
    for (int i = 0; i < kRequiredFieldCount; ++i)
        ticked[i] = boxes_[i]->isChecked();
    settings_.set(keys::prefs::JSVerify,
                  site::rules::requiredFieldScript(ticked, prompt, settings_));
    close();
}

} // namespace merxly::ui::money
