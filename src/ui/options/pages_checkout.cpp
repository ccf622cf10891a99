// The billing, shipping, MySQL and e-mail-a-friend pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "platform/guarded.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/ordering/order_records.h"
#include "settings/keys/page/email_friend.h"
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

namespace wb = widgets::bind;
namespace sc = keys::shoppingcart;
namespace pr = keys::prefs;

namespace {

// The number of billing boxes, and with it the range of i in fBI(i), BI[i] and BIText[i]. A larger
// count also needs a new caption and a new cell in the rows table of buildBillingPage(), since a
// box without a cell stays a null pointer that the loops over billingBoxes_ would dereference.
constexpr int kBillingBoxes = 20;
// Box 0 switches the whole shipping block, and boxes 1 to 8 are its fields. UpdateBS(),
// refreshFromSettings() and the snapshot functions all loop to this count.
constexpr int kShippingBoxes = 9;

// Builds the control name from the settings index, so index 7 gives "fBI(7)", the box that belongs
// to BI[7].
QString billingBox(int i) {
    return QStringLiteral("fBI(%1)").arg(i);
}

QString shippingBox(int i) {
    return QStringLiteral("fSI(%1)").arg(i);
}

// The position in this list is the index into BI and BIText, not the place on the page, which the
// rows table decides. Entries must therefore not be reordered: "Company" is 18 although it is
// shown beside "City" and "State". From index 1 on these are starting captions, replaced by the
// texts held under BIText.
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
// As with billing, the position is the index into SI and SIText. Too many entries fail to compile,
// but too few would leave null pointers at the end.
const char* const kShippingCaptions[kShippingBoxes] = {"Include Shipping Information",
                                                       "Name",
                                                       "Address",
                                                       "City",
                                                       "State",
                                                       "Zip",
                                                       "Country",
                                                       "Phone",
                                                       "Fax"};

// Read-only still allows selecting and copying, which is what the user needs to run the SQL
// elsewhere. Without wrapping, the lines appear as they are in the script. The widget is returned
// without a parent and gets one when the caller puts it into a layout.
QPlainTextEdit* sqlText(const QString& name, const QString& text) {
    auto* shown = named(new QPlainTextEdit(text), name);
    shown->setReadOnly(true);
    shown->setLineWrapMode(QPlainTextEdit::NoWrap);
    return shown;
}

} // namespace

// Has to run before checkoutRows(), refreshFromSettings() and UpdateBS(), because those index into
// the box lists that the first two builders fill. Run it once per window: a second call would
// append another nine shipping boxes.
void OptionsWindow::buildCheckoutPages() {
    buildBillingPage();
    buildShippingPage();
    buildMySqlPage();
    buildEmailFriendPage();
}

// Page 5 "Billing".
void OptionsWindow::buildBillingPage() {
    // Passing the page to the constructor installs the layout on it, and widgets added later
    // become children of the page or of its groups, which then delete them.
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
    // The list gets its full size first because the table below fills it out of order: 18 is
    // created before 6, so appending would put boxes at the wrong index.
    billingBoxes_.resize(kBillingBoxes);
    billingBoxes_[0] = checkBox(billingBox(0), QString::fromLatin1(kBillingCaptions[0]));
    grid->addWidget(billingBoxes_[0], 1, 0, 1, 2);
    QPushButton* select = button(QStringLiteral("SelectBI"), QStringLiteral("Select All"));
    QPushButton* release = button(QStringLiteral("ReleaseBI"), QStringLiteral("Release All"));
    grid->addWidget(select, 1, 2);
    grid->addWidget(release, 1, 3);
    // Each inner list is one line of the page, and -1 leaves a cell empty. The indexes 1 to 19
    // each have to appear exactly once; one left out would stay null in billingBoxes_, and one
    // given twice would lose the pointer to its first box.
    const int rows[][4] = {{1, 2, 3, 4},     {5, 18, -1, -1},  {6, 7, 8, 9},
                           {10, 11, 12, 13}, {14, 15, 16, 17}, {19, -1, -1, -1}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 4; ++c)
            if (const int i = rows[r][c]; i >= 0) {
                billingBoxes_[i] =
                    checkBox(billingBox(i), QString::fromLatin1(kBillingCaptions[i]));
                // Grid rows 0 and 1 hold the description and the "Include" line, hence the offset
                // of 2. Box 18 stands at r = 1, c = 1 and so lands in grid row 3, column 1.
                grid->addWidget(billingBoxes_[i], r + 2, c);
            }
    // Shares grid row 7 with box 19, which takes column 0. Filling more cells of the last table
    // line would put boxes underneath this button.
    grid->addWidget(launcher(QStringLiteral("PushButton5"),
                             QStringLiteral("Shipping and Billing Options"),
                             QStringLiteral("BSWin")),
                    7, 1, 1, 3, Qt::AlignRight);
    // Goes through the list at the time of the click and includes box 0, so "Release All" also
    // switches the whole block off. Capturing only the window pointer lets the lambda outlive this
    // function inside the two connections.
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
    // This list grows by appending, so the boxes have to be created in index order, with 0 first,
    // for shippingBoxes_[i] to match SI[i].
    shippingBoxes_.append(checkBox(shippingBox(0), QString::fromLatin1(kShippingCaptions[0])));
    grid->addWidget(shippingBoxes_[0], 1, 0);
    QPushButton* select = button(QStringLiteral("SelectSI"), QStringLiteral("Select All"));
    QPushButton* release = button(QStringLiteral("ReleaseSI"), QStringLiteral("Release All"));
    grid->addWidget(select, 1, 1);
    grid->addWidget(release, 1, 2);
    // Kept outside shippingBoxes_ because it has its own key, SISameBI, and no index in SI. Code
    // that handles the shipping boxes as a set has to name it separately. It is bound right here,
    // while the numbered boxes get their bindings in checkoutRows().
    sameAsBilling_ = bound(checkBox(QStringLiteral("fSISameBI"),
                                    QStringLiteral("Same as Billing Address Information")),
                           wb::checkBox(keys::prefs::SISameBI));
    grid->addWidget(sameAsBilling_, 2, 0, 1, 3);
    for (int i = 1; i < kShippingBoxes; ++i) {
        shippingBoxes_.append(checkBox(shippingBox(i), QString::fromLatin1(kShippingCaptions[i])));
        // Lays boxes 1 to 8 out three to a line, starting at grid row 3. Box 5 gives 3 + 4 / 3 = 4
        // and 4 % 3 = 1, so row 4, column 1. Box 8 ends in row 5, which leaves row 6 for the
        // button; a tenth field box would reach row 6.
        grid->addWidget(shippingBoxes_[i], 3 + (i - 1) / 3, (i - 1) % 3);
    }
    grid->addWidget(launcher(QStringLiteral("PushButton6"),
                             QStringLiteral("Shipping and Billing Options"),
                             QStringLiteral("BSWin")),
                    6, 1, 1, 2, Qt::AlignRight);
    const auto tickAll = [this](bool on) {
        for (QCheckBox* box : shippingBoxes_)
            box->setChecked(on);
        // The loop above does not reach this box, as it is not in the list.
        sameAsBilling_->setChecked(on);
    };
    connect(select, &QPushButton::clicked, this, [tickAll] { tickAll(true); });
    connect(release, &QPushButton::clicked, this, [tickAll] { tickAll(false); });
}

// Page 19 "MYSQL Insert".
void OptionsWindow::buildMySqlPage() {
    auto* outer = new QVBoxLayout(page(19));
    auto* mysql = group(QStringLiteral("GroupBoxX(26)"), QStringLiteral("MySQL Insert"));
    // No stretch follows the group, unlike on the billing and shipping pages, so the group takes
    // the height of the page and the two SQL fields can grow with it.
    outer->addWidget(mysql);
    auto* grid = new QGridLayout(mysql);
    grid->addWidget(label({},
                          QStringLiteral("Once an order is submitted, its information is "
                                         "inserted into a MySQL database in two parts: the "
                                         "customer's data into a customer table, then the "
                                         "order with the customer's ID."),
                          true),
                    0, 0, 1, 4);
    // The box is registered under Enabler::MySql, the same id that the labels and fields of the
    // connection carry. A control added to this block needs that id too, or it will not follow the
    // box. The SQL texts further down go without it and can be read with the option off.
    grid->addWidget(bound(enabler(Enabler::MySql, checkBox(QStringLiteral("fMySQL"),
                                                           QStringLiteral("Enable SQL Insert"))),
                          wb::checkBox(sc::MYSQL)),
                    1, 0, 1, 4);
    grid->addWidget(enabled(Enabler::MySql, label(QStringLiteral("StaticTextX(84)"),
                                                  QStringLiteral("MySQL Server"))),
                    2, 0);
    // The helpers hand back the widget they are given, so one expression creates the field, names
    // it, ties it to the enabler and binds it to its key.
    grid->addWidget(
        bound(enabled(Enabler::MySql, named(new QLineEdit, QStringLiteral("fMYSQLhost"))),
              wb::text(sc::MYSQLhost)),
        2, 1);
    grid->addWidget(
        enabled(Enabler::MySql, label(QStringLiteral("StaticTextX(86)"), QStringLiteral("User"))),
        2, 2);
    grid->addWidget(
        bound(enabled(Enabler::MySql, named(new QLineEdit, QStringLiteral("fMYSQLuser"))),
              wb::text(sc::MYSQLuser)),
        2, 3);
    grid->addWidget(enabled(Enabler::MySql, label(QStringLiteral("StaticTextX(85)"),
                                                  QStringLiteral("Database Name:"))),
                    3, 0);
    grid->addWidget(bound(enabled(Enabler::MySql, named(new QLineEdit, QStringLiteral("fMYSQLdb"))),
                          wb::text(sc::MYSQLdb)),
                    3, 1);
    grid->addWidget(enabled(Enabler::MySql,
                            label(QStringLiteral("StaticTextX(87)"), QStringLiteral("Password:"))),
                    3, 2);
    // Held in a variable because the echo mode has to be set on the finished field. Masking
    // changes only the display; text() still returns the characters typed, so the binding works as
    // for a plain field.
    auto* password =
        bound(enabled(Enabler::MySql, named(new QLineEdit, QStringLiteral("fMYSQLpass"))),
              wb::text(sc::MYSQLpass));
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
    outer->addWidget(
        bound(enabler(Enabler::EmailFriend,
                      checkBox(QStringLiteral("fEmailaFriendBox"),
                               QStringLiteral("Enable The Email a Friend Option (check this to "
                                              "turn this option on)"))),
              wb::checkBox(sc::EAF)));
    // The group as a whole hangs on the enabler. Qt disables the children of a disabled widget, so
    // the subject and sender fields inside need no enabler of their own.
    auto* required =
        enabled(Enabler::EmailFriend, group(QStringLiteral("GroupBoxX(27)"),
                                            QStringLiteral("Required Options (must be set)")));
    outer->addWidget(required);
    auto* requiredGrid = new QGridLayout(required);
    requiredGrid->setVerticalSpacing(2);
    requiredGrid->addWidget(label({}, QStringLiteral("Email Subject")), 0, 0);
    requiredGrid->addWidget(bound(named(new QLineEdit, QStringLiteral("fEAFsubjectEmail")),
                                  wb::text(sc::EAFsubjectEmail)),
                            0, 1, 1, 3);
    requiredGrid->addWidget(label({}, QStringLiteral("From Address")), 1, 0);
    requiredGrid->addWidget(
        bound(named(new QLineEdit, QStringLiteral("feafFromEmail")), wb::text(sc::EAFfromEmail)), 1,
        1);
    // A second switch inside the first: the address beside it depends on this box through
    // Enabler::Bcc and, as a child of the group, on the main box as well. It can be edited only
    // when both are on.
    requiredGrid->addWidget(bound(enabler(Enabler::Bcc, checkBox(QStringLiteral("fEAFbcc"),
                                                                 QStringLiteral("BCC To Address"))),
                                  wb::checkBox(sc::EAFbcc)),
                            1, 2);
    requiredGrid->addWidget(
        bound(enabled(Enabler::Bcc, named(new QLineEdit, QStringLiteral("fEAFbccEmail"))),
              wb::text(sc::EAFbccEmail)),
        1, 3);

    // Created without a parent, so the widgets put into it have none either until addLayout()
    // below hands the layout to the page.
    auto* messages = new QGridLayout;
    // Builds one column, a label above its text area. Capturing by reference is fine here because
    // the lambda is called only while this function runs.
    const auto message = [&](int column, const QString& labelName, const QString& where,
                             const QString& fieldName, settings::Key<QString> key) {
        messages->addWidget(enabled(Enabler::EmailFriend,
                                    label(labelName, QStringLiteral("Message To User:\n") + where)),
                            0, column);
        // These labels and areas stand directly on the page and not in a group, so each one is
        // tied to the enabler by itself.
        auto* text = enabled(Enabler::EmailFriend, bound(area(fieldName), wb::text(key)));
        text->setFixedHeight(60);
        messages->addWidget(text, 1, column);
    };
    message(0, QStringLiteral("StaticTextX(93)"), QStringLiteral("(on the sent html page)"),
            QStringLiteral("fEAFmsgB"), sc::EAFmsgB);
    message(1, QStringLiteral("StaticTextX(94)"), QStringLiteral("(in the email that is sent)"),
            QStringLiteral("fEAFmsgC"), sc::EAFmsgC);
    outer->addLayout(messages);

    auto* captions =
        enabled(Enabler::EmailFriend,
                group(QStringLiteral("GroupBoxX(28)"),
                      QStringLiteral("Text Options (this just changes how the captions "
                                     "read)")));
    outer->addWidget(captions);
    auto* captionGrid = new QGridLayout(captions);
    captionGrid->setVerticalSpacing(2);
    captionGrid->addWidget(label({}, QStringLiteral("Message To User:\n(on the html page)")), 0, 0);
    // The third of the message texts, EAFmsgA, is edited here among the captions, while EAFmsgB
    // and EAFmsgC have the two columns above.
    auto* onPage = bound(area(QStringLiteral("fEAFmsga")), wb::text(sc::EAFmsgA));
    onPage->setFixedHeight(52);
    captionGrid->addWidget(onPage, 0, 1, 1, 3);
    // Ties each caption to its control name and key in one place, so a line can be moved without
    // separating them.
    const struct {
        const char* caption;
        const char* name;
        settings::Key<QString> key;
    } pairs[] = {{"Name of Recipient", "fEAFrecName", sc::EAFrecName},
                 {"Your Name Text", "fEAFyourName", sc::EAFyourName},
                 {"Email of Recipient", "fEAFrecEmail", sc::EAFrecEmail},
                 {"Your Email Address", "fEAFyourEmail", sc::EAFyourEmail},
                 {"Personal Message", "fEAFpersonalMsg", sc::EAFpersonalMsg},
                 {"Send Button", "fEAFsendButton", sc::EAFsendButton}};
    // Places two pairs per line below the message in row 0. For n = 3 the row is 1 + 3 / 2 = 2,
    // the caption goes to column 2 and the field to column 3. The limit has to equal the number of
    // entries in pairs.
    for (int n = 0; n < 6; ++n) {
        captionGrid->addWidget(label({}, QString::fromLatin1(pairs[n].caption)), 1 + n / 2,
                               (n % 2) * 2);
        captionGrid->addWidget(
            bound(named(new QLineEdit, QLatin1String(pairs[n].name)), wb::text(pairs[n].key)),
            1 + n / 2, (n % 2) * 2 + 1);
    }
    outer->addStretch();
}

// Copies the ticks of the numbered boxes into settings_ without waiting for the window's other
// controls. The loops run inside platform::guarded(), whose result is not used.
void OptionsWindow::UpdateBS() {
    platform::guarded(QStringLiteral("Error updateBS in main"), false, [this] {
        for (int i = 0; i < kBillingBoxes; ++i)
            settings_.set(keys::prefs::BI[i], billingBoxes_[i]->isChecked());
        for (int i = 0; i < kShippingBoxes; ++i)
            settings_.set(keys::prefs::SI[i], shippingBoxes_[i]->isChecked());
        return true;
    });
    // Comes after the writes so that the snapshot holds the new values. Taken earlier, it would
    // make billingShippingChanged() report this window's own update as a change.
    rememberBillingShipping();
}

namespace {

// Flattens the flags into one list that can be compared in a single step: 0 to 19 are billing, 20
// to 28 shipping, and 29 is SISameBI. It reads the settings and not the boxes, so unsaved ticks
// play no part.
QList<bool> billingShippingValues(const settings::Settings& s) {
    QList<bool> values;
    for (int i = 0; i < kBillingBoxes; ++i)
        values.append(s.get(keys::prefs::BI[i]));
    for (int i = 0; i < kShippingBoxes; ++i)
        values.append(s.get(keys::prefs::SI[i]));
    values.append(s.get(keys::prefs::SISameBI));
    return values;
}

// Starts at 1 because box 0 of either block keeps its built-in caption. That gives 19 billing
// texts followed by 8 shipping texts.
QStringList billingShippingCaptions(const settings::Settings& s) {
    QStringList captions;
    for (int i = 1; i < kBillingBoxes; ++i)
        captions.append(s.get(keys::shoppingcart::BIText[i]));
    for (int i = 1; i < kShippingBoxes; ++i)
        captions.append(s.get(keys::shoppingcart::SIText[i]));
    return captions;
}

} // namespace

// Takes both snapshots together, since billingShippingChanged() tests them as a pair.
void OptionsWindow::rememberBillingShipping() {
    billingShippingSeen_ = billingShippingValues(settings_);
    captionsSeen_ = billingShippingCaptions(settings_);
}

// Compares the present settings with the last snapshot, element by element. One flag or one
// caption that differs is enough; setting it back to the old value makes the result false again.
bool OptionsWindow::billingShippingChanged() const {
    return billingShippingValues(settings_) != billingShippingSeen_ ||
           billingShippingCaptions(settings_) != captionsSeen_;
}

// Brings the boxes and captions in line with settings_, replacing ticks on these two pages that
// were not yet stored.
void OptionsWindow::refreshFromSettings() {
    // Has to be asked before the first box is touched, because afterwards the newly loaded values
    // could not be told from the user's edits.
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
    // The window now shows these values, so they become the state that later changes are measured
    // against.
    rememberBillingShipping();
    // What another window saved is no edit of this one; edits made here
    // before keep the question for Cancel.
    if (!edited)
        rememberControls();
}

// Lists the bindings for the numbered boxes and their captions. The box pointers are taken here,
// so the pages have to be built first.
QList<OptionRow> OptionsWindow::checkoutRows() {
    QList<OptionRow> rows;
    // The boxes' captions are only shown here: the billing and shipping
    // window edits them, so they are loaded and never saved.
    rows.append(OptionRow(wb::checkBox(billingBoxes_[0], keys::prefs::BI[0])));
    rows.append(OptionRow(wb::checkBox(shippingBoxes_[0], keys::prefs::SI[0])));
    // Box 0 was added above without a caption row, which is why both loops start at 1.
    for (int i = 1; i < kBillingBoxes; ++i) {
        rows.append(OptionRow(wb::checkBox(billingBoxes_[i], keys::prefs::BI[i])));
        rows.append({23, 0, bind::buttonCaption(billingBoxes_[i], sc::BIText[i])});
    }
    for (int i = 1; i < kShippingBoxes; ++i) {
        rows.append(OptionRow(wb::checkBox(shippingBoxes_[i], keys::prefs::SI[i])));
        rows.append({23, 0, bind::buttonCaption(shippingBoxes_[i], sc::SIText[i])});
    }
    return rows;
}

} // namespace merxly::ui::options
