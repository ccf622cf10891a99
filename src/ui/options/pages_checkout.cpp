// The billing, shipping, MySQL and e-mail-a-friend pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "platform/guarded.h"
#include "settings/keys/checkout.h"
#include "settings/keys/ordering.h"
#include "settings/keys/page.h"
#include "site/scripts/mysql_tables.h"
#include "ui/widgets/edit_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace merxly::ui::options {

namespace {

constexpr int kBillingBoxes = 20;
constexpr int kShippingBoxes = 9;

QString billingBox(int i) {
    return QStringLiteral("fBI(%1)").arg(i);
}

QString shippingBox(int i) {
    return QStringLiteral("fSI(%1)").arg(i);
}

const char* const kBillingCaptions[kBillingBoxes] = {"Include Billing Information",
                                                     "Name",
                                                     "Address",
                                                     "City",
                                                     "State",
                                                     "Zip",
                                                     "Country",
                                                     "Phone",
                                                     "Fax",
                                                     "Email",
                                                     "Visa",
                                                     "MasterCard",
                                                     "American Express",
                                                     "Discover",
                                                     "Checks",
                                                     "PO",
                                                     "Cash",
                                                     "Bank Account",
                                                     "Company",
                                                     "CC Security Code"};
const char* const kShippingCaptions[kShippingBoxes] = {"Include Shipping Information",
                                                       "Name",
                                                       "Address",
                                                       "City",
                                                       "State",
                                                       "Zip",
                                                       "Country",
                                                       "Phone",
                                                       "Fax"};

QPlainTextEdit* sqlText(const QString& name, const QString& text) {
    auto* shown = named(new QPlainTextEdit(text), name);
    shown->setReadOnly(true);
    shown->setLineWrapMode(QPlainTextEdit::NoWrap);
    return shown;
}

} // namespace

void OptionsWindow::buildCheckoutPages() {
    buildBillingPage();
    buildShippingPage();
    buildMySqlPage();
    buildEmailFriendPage();
}

// Page 5 "Billing".
void OptionsWindow::buildBillingPage() {
    auto* outer = new QVBoxLayout(page(5));
    auto* billing = group(QStringLiteral("GroupBoxX(6)"), QStringLiteral("Billing Information"));
    outer->addWidget(billing);
    outer->addStretch();
    auto* grid = new QGridLayout(billing);
    grid->addWidget(label({},
                          QStringLiteral("Set what billing information the consumer sees on "
                                         "the final checkout page, according to what you "
                                         "want to see. The texts of the billing information "
                                         "are edited with the \"Shipping and Billing "
                                         "Options\" button."),
                          true),
                    0, 0, 1, 4);
    billingBoxes_.resize(kBillingBoxes);
    billingBoxes_[0] = checkBox(billingBox(0), QString::fromLatin1(kBillingCaptions[0]));
    grid->addWidget(billingBoxes_[0], 1, 0, 1, 2);
    QPushButton* select = button(QStringLiteral("SelectBI"), QStringLiteral("Select All"));
    QPushButton* release = button(QStringLiteral("ReleaseBI"), QStringLiteral("Release All"));
    grid->addWidget(select, 1, 2);
    grid->addWidget(release, 1, 3);
    const int rows[][4] = {{1, 2, 3, 4},     {5, 18, -1, -1},  {6, 7, 8, 9},
                           {10, 11, 12, 13}, {14, 15, 16, 17}, {19, -1, -1, -1}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            if (const int i = rows[r][c]; i >= 0) {
                billingBoxes_[i] =
                    checkBox(billingBox(i), QString::fromLatin1(kBillingCaptions[i]));
                grid->addWidget(billingBoxes_[i], r + 2, c);
            }
    grid->addWidget(launcher(QStringLiteral("PushButton5"),
                             QStringLiteral("Shipping and Billing Options"),
                             QStringLiteral("BSWin")),
                    7, 1, 1, 3, Qt::AlignRight);
    const auto tickAll = [this](bool on) {
        for (QCheckBox* box : billingBoxes_)
            box->setChecked(on);
    };
    connect(select, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(release, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
}

// Page 6 "Shipping".
void OptionsWindow::buildShippingPage() {
    auto* outer = new QVBoxLayout(page(6));
    auto* shipping = group(QStringLiteral("GroupBoxX(7)"), QStringLiteral("Shipping Information"));
    outer->addWidget(shipping);
    outer->addStretch();
    auto* grid = new QGridLayout(shipping);
    grid->addWidget(label({},
                          QStringLiteral("Set what shipping information the consumer sees on "
                                         "the final checkout page, according to what you "
                                         "want to see. The texts of the shipping information "
                                         "are edited with the \"Shipping and Billing "
                                         "Options\" button."),
                          true),
                    0, 0, 1, 3);
    shippingBoxes_.append(checkBox(shippingBox(0), QString::fromLatin1(kShippingCaptions[0])));
    grid->addWidget(shippingBoxes_[0], 1, 0);
    QPushButton* select = button(QStringLiteral("SelectSI"), QStringLiteral("Select All"));
    QPushButton* release = button(QStringLiteral("ReleaseSI"), QStringLiteral("Release All"));
    grid->addWidget(select, 1, 1);
    grid->addWidget(release, 1, 2);
    sameAsBilling_ = checkBox(QStringLiteral("fSISameBI"),
                              QStringLiteral("Same as Billing Address Information"));
    grid->addWidget(sameAsBilling_, 2, 0, 1, 3);
    for (int i = 1; i < kShippingBoxes; ++i) {
        shippingBoxes_.append(checkBox(shippingBox(i), QString::fromLatin1(kShippingCaptions[i])));
        grid->addWidget(shippingBoxes_[i], 3 + (i - 1) / 3, (i - 1) % 3);
    }
    grid->addWidget(launcher(QStringLiteral("PushButton6"),
                             QStringLiteral("Shipping and Billing Options"),
                             QStringLiteral("BSWin")),
                    6, 1, 1, 2, Qt::AlignRight);
    const auto tickAll = [this](bool on) {
        for (QCheckBox* box : shippingBoxes_)
            box->setChecked(on);
        sameAsBilling_->setChecked(on);
    };
    connect(select, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(release, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
}

// Page 19 "MYSQL Insert".
void OptionsWindow::buildMySqlPage() {
    auto* outer = new QVBoxLayout(page(19));
    auto* mysql = group(QStringLiteral("GroupBoxX(26)"), QStringLiteral("MySQL Insert"));
    outer->addWidget(mysql);
    auto* grid = new QGridLayout(mysql);
    grid->addWidget(label({},
                          QStringLiteral("Once an order is submitted, its information is "
                                         "inserted into a MySQL database in two parts: the "
                                         "customer's data into a customer table, then the "
                                         "order with the customer's ID."),
                          true),
                    0, 0, 1, 4);
    grid->addWidget(checkBox(QStringLiteral("fMySQL"), QStringLiteral("Enable SQL Insert")), 1, 0,
                    1, 4);
    grid->addWidget(label(QStringLiteral("StaticTextX(84)"), QStringLiteral("MySQL Server")), 2, 0);
    grid->addWidget(named(new QLineEdit, QStringLiteral("fMYSQLhost")), 2, 1);
    grid->addWidget(label(QStringLiteral("StaticTextX(86)"), QStringLiteral("User")), 2, 2);
    grid->addWidget(named(new QLineEdit, QStringLiteral("fMYSQLuser")), 2, 3);
    grid->addWidget(label(QStringLiteral("StaticTextX(85)"), QStringLiteral("Database Name:")), 3,
                    0);
    grid->addWidget(named(new QLineEdit, QStringLiteral("fMYSQLdb")), 3, 1);
    grid->addWidget(label(QStringLiteral("StaticTextX(87)"), QStringLiteral("Password:")), 3, 2);
    auto* password = named(new QLineEdit, QStringLiteral("fMYSQLpass"));
    password->setEchoMode(QLineEdit::Password);
    grid->addWidget(password, 3, 3);
    grid->addWidget(label({},
                          QStringLiteral("SQL to Create the order table and customer table. "
                                         "Just execute the code below to make the tables "
                                         "needed."),
                          true),
                    4, 0, 1, 4);
    grid->addWidget(sqlText(QStringLiteral("EditField1"), site::scripts::mysqlCustomersTable()), 5,
                    0, 1, 4);
    grid->addWidget(sqlText(QStringLiteral("EditField2"), site::scripts::mysqlOrdersTable()), 6, 0,
                    1, 4);
}

// Page 20 "Email a Friend".
void OptionsWindow::buildEmailFriendPage() {
    auto* outer = new QVBoxLayout(page(20));
    outer->setSpacing(4);
    outer->addWidget(label({},
                           QStringLiteral("This option lets customers e-mail a friend about "
                                          "one of the products: they enter the address to "
                                          "send to, a special message and their name. It "
                                          "requires PHP."),
                           true));
    outer->addWidget(checkBox(QStringLiteral("fEmailaFriendBox"),
                              QStringLiteral("Enable The Email a Friend Option (check this to "
                                             "turn this option on)")));
    auto* required =
        group(QStringLiteral("GroupBoxX(27)"), QStringLiteral("Required Options (must be set)"));
    outer->addWidget(required);
    auto* requiredGrid = new QGridLayout(required);
    requiredGrid->setVerticalSpacing(2);
    requiredGrid->addWidget(label({}, QStringLiteral("Email Subject")), 0, 0);
    requiredGrid->addWidget(named(new QLineEdit, QStringLiteral("fEAFsubjectEmail")), 0, 1, 1, 3);
    requiredGrid->addWidget(label({}, QStringLiteral("From Address")), 1, 0);
    requiredGrid->addWidget(named(new QLineEdit, QStringLiteral("feafFromEmail")), 1, 1);
    requiredGrid->addWidget(checkBox(QStringLiteral("fEAFbcc"), QStringLiteral("BCC To Address")),
                            1, 2);
    requiredGrid->addWidget(named(new QLineEdit, QStringLiteral("fEAFbccEmail")), 1, 3);

    auto* messages = new QGridLayout;
    const auto message = [&](int column, const QString& labelName, const QString& where,
                             const QString& fieldName) {
        messages->addWidget(label(labelName, QStringLiteral("Message To User:\n") + where), 0,
                            column);
        auto* text = area(fieldName);
        text->setFixedHeight(60);
        messages->addWidget(text, 1, column);
    };
    message(0, QStringLiteral("StaticTextX(93)"), QStringLiteral("(on the sent html page)"),
            QStringLiteral("fEAFmsgB"));
    message(1, QStringLiteral("StaticTextX(94)"), QStringLiteral("(in the email that is sent)"),
            QStringLiteral("fEAFmsgC"));
    outer->addLayout(messages);

    auto* captions = group(QStringLiteral("GroupBoxX(28)"),
                           QStringLiteral("Text Options (this just changes how the captions "
                                          "read)"));
    outer->addWidget(captions);
    auto* captionGrid = new QGridLayout(captions);
    captionGrid->setVerticalSpacing(2);
    captionGrid->addWidget(label({}, QStringLiteral("Message To User:\n(on the html page)")), 0, 0);
    auto* onPage = area(QStringLiteral("fEAFmsga"));
    onPage->setFixedHeight(52);
    captionGrid->addWidget(onPage, 0, 1, 1, 3);
    const struct {
        const char* caption;
        const char* name;
    } pairs[] = {{"Name of Recipient", "fEAFrecName"},    {"Your Name Text", "fEAFyourName"},
                 {"Email of Recipient", "fEAFrecEmail"},  {"Your Email Address", "fEAFyourEmail"},
                 {"Personal Message", "fEAFpersonalMsg"}, {"Send Button", "fEAFsendButton"}};
    for (int n = 0; n < 6; ++n) {
        captionGrid->addWidget(label({}, QString::fromLatin1(pairs[n].caption)), 1 + n / 2,
                               (n % 2) * 2);
        captionGrid->addWidget(named(new QLineEdit, QLatin1String(pairs[n].name)), 1 + n / 2,
                               (n % 2) * 2 + 1);
    }
    outer->addStretch();
}

void OptionsWindow::UpdateBS() {
    platform::guarded(QStringLiteral("Error updateBS in main"), false, [this] {
        for (int i = 0; i < kBillingBoxes; ++i)
            settings_.set(keys::prefs::BI[i], billingBoxes_[i]->isChecked());
        for (int i = 0; i < kShippingBoxes; ++i)
            settings_.set(keys::prefs::SI[i], shippingBoxes_[i]->isChecked());
        return true;
    });
    rememberBillingShipping();
}

namespace {

QList<bool> billingShippingValues(const settings::Settings& s) {
    QList<bool> values;
    for (int i = 0; i < kBillingBoxes; ++i)
        values.append(s.get(keys::prefs::BI[i]));
    for (int i = 0; i < kShippingBoxes; ++i)
        values.append(s.get(keys::prefs::SI[i]));
    values.append(s.get(keys::prefs::SISameBI));
    return values;
}

QStringList billingShippingCaptions(const settings::Settings& s) {
    QStringList captions;
    for (int i = 1; i < kBillingBoxes; ++i)
        captions.append(s.get(keys::shoppingcart::BIText[i]));
    for (int i = 1; i < kShippingBoxes; ++i)
        captions.append(s.get(keys::shoppingcart::SIText[i]));
    return captions;
}

} // namespace

void OptionsWindow::rememberBillingShipping() {
    billingShippingSeen_ = billingShippingValues(settings_);
    captionsSeen_ = billingShippingCaptions(settings_);
}

bool OptionsWindow::billingShippingChanged() const {
    return billingShippingValues(settings_) != billingShippingSeen_ ||
           billingShippingCaptions(settings_) != captionsSeen_;
}

void OptionsWindow::refreshFromSettings() {
    const bool edited = hasChanges();
    sameAsBilling_->setChecked(settings_.get(keys::prefs::SISameBI));
    for (int i = 0; i < kBillingBoxes; ++i) {
        QCheckBox* box = billingBoxes_[i];
        box->setChecked(settings_.get(keys::prefs::BI[i]));
        if (i > 0)
            box->setText(settings_.get(keys::shoppingcart::BIText[i]));
    }
    for (int i = 0; i < kShippingBoxes; ++i) {
        QCheckBox* box = shippingBoxes_[i];
        box->setChecked(settings_.get(keys::prefs::SI[i]));
        if (i > 0)
            box->setText(settings_.get(keys::shoppingcart::SIText[i]));
    }
    rememberBillingShipping();
    // What another window saved is no edit of this one; edits made here
    // before keep the question for Cancel.
    if (!edited)
        rememberControls();
}

QList<OptionRow> OptionsWindow::checkoutRows() {
    namespace wb = widgets::bind;
    namespace sc = keys::shoppingcart;
    QList<OptionRow> rows;
    // The boxes' captions are only shown here: the billing and shipping
    // window edits them, so they are loaded and never saved.
    rows.append(OptionRow(wb::checkBox(QStringLiteral("fSISameBI"), keys::prefs::SISameBI)));
    rows.append(OptionRow(wb::checkBox(billingBox(0), keys::prefs::BI[0])));
    rows.append(OptionRow(wb::checkBox(shippingBox(0), keys::prefs::SI[0])));
    for (int i = 1; i < kBillingBoxes; ++i) {
        rows.append(OptionRow(wb::checkBox(billingBox(i), keys::prefs::BI[i])));
        rows.append({23, 0, bind::buttonCaption(billingBox(i), sc::BIText[i])});
    }
    for (int i = 1; i < kShippingBoxes; ++i) {
        rows.append(OptionRow(wb::checkBox(shippingBox(i), keys::prefs::SI[i])));
        rows.append({23, 0, bind::buttonCaption(shippingBox(i), sc::SIText[i])});
    }
    const struct {
        const char* control;
        settings::Key<QString> key;
    } mysql[] = {{"fMYSQLhost", sc::MYSQLhost},
                 {"fMYSQLdb", sc::MYSQLdb},
                 {"fMYSQLuser", sc::MYSQLuser},
                 {"fMYSQLpass", sc::MYSQLpass}};
    for (const auto& row : mysql)
        rows.append(OptionRow(wb::text(QLatin1String(row.control), row.key)));
    rows.append(OptionRow(wb::checkBox(QStringLiteral("fMySQL"), sc::MYSQL)));

    rows.append(OptionRow(wb::checkBox(QStringLiteral("fEmailaFriendBox"), sc::EAF)));
    const struct {
        const char* control;
        settings::Key<QString> key;
    } friendTexts[] = {{"fEAFmsga", sc::EAFmsgA},
                       {"fEAFmsgB", sc::EAFmsgB},
                       {"fEAFmsgC", sc::EAFmsgC},
                       {"fEAFrecName", sc::EAFrecName},
                       {"fEAFrecEmail", sc::EAFrecEmail},
                       {"fEAFyourName", sc::EAFyourName},
                       {"fEAFyourEmail", sc::EAFyourEmail},
                       {"fEAFpersonalMsg", sc::EAFpersonalMsg},
                       {"fEAFsendButton", sc::EAFsendButton}};
    for (const auto& row : friendTexts)
        rows.append(OptionRow(wb::text(QLatin1String(row.control), row.key)));
    rows.append(OptionRow(wb::checkBox(QStringLiteral("fEAFbcc"), sc::EAFbcc)));
    rows.append(OptionRow(wb::text(QStringLiteral("fEAFbccEmail"), sc::EAFbccEmail)));
    rows.append(OptionRow(wb::text(QStringLiteral("feafFromEmail"), sc::EAFfromEmail)));
    rows.append(OptionRow(wb::text(QStringLiteral("fEAFsubjectEmail"), sc::EAFsubjectEmail)));
    return rows;
}

} // namespace merxly::ui::options
