// The order processing and cart details pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "settings/order_methods.h"

#include "settings/keys/application/category.h"
#include "settings/keys/cart.h"
#include "settings/keys/methods/none.h"
#include "settings/keys/money/currency_and_tiers.h"
#include "settings/keys/money/shipping.h"
#include "settings/keys/ordering/order_mail.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/page_kind.h"
#include "ui/widgets/edit_fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace merxly::ui::options {

namespace wb = widgets::bind;
namespace sc = keys::shoppingcart;
namespace pr = keys::prefs;

namespace {

// The card gateways the shop's own order script charges through, by their
// radios' captions in the order of their places: a new gateway is named
// with the others.
QString scriptGatewayNames() {
    // Pointers to the table's rows are gathered, not copies, so the sort below reorders this list
    // and leaves the table as it is.
    std::vector<const settings::OrderMethodRow*> gateways;
    for (const settings::OrderMethodRow& method : settings::orderMethodRows()) {
        // A gateway needs a radio to be named, so a card method that the window does not offer
        // stays out of the help text.
        if (method.chargesCard && method.target == settings::FormTarget::PhpScript && method.radio)
            gateways.push_back(&method);
    }
    // Sorts by the row's place alone. The sort is stable, so rows with the same place keep the
    // order they have in the table.
    std::ranges::stable_sort(gateways, {}, &settings::OrderMethodRow::place);
    QStringList names;
    // Two rows can carry the same caption, and the name is then listed once, at the earlier of the
    // two places.
    for (const settings::OrderMethodRow* gateway : gateways) {
        const QString caption = QString::fromUtf8(gateway->caption);
        if (!names.contains(caption))
            names.append(caption);
    }
    // None gives an empty string and a single name is returned bare. This also keeps takeLast()
    // below from being called on an empty list.
    if (names.size() < 2)
        return names.join(QString());
    // The last name is taken off so that the commas join only the others: three names A, B and C
    // give "A, B and C", and two give "A and B".
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

} // namespace

// Builds page 0 from the method table and then has buildCartDetailsPage() fill page 1. It leaves
// behind two things that orderRows() works with: methodRadios_, the pairs of table row and radio,
// and dollar_, the currency field. The pages must therefore be built before orderRows() is called,
// because that method hands dollar_ on by its value at that moment.
void OptionsWindow::buildOrderPages() {
    // Page 0 "Order Processing".
    {
        auto* outer = new QVBoxLayout(page(0));
        auto* box = group(QStringLiteral("GroupBoxX(0)"),
                          QStringLiteral("Order Processing Options (click the process that you "
                                         "want to use)"));
        outer->addWidget(box);
        outer->addStretch();
        auto* grid = new QGridLayout(box);
        // One exclusive group spans all the method radios, so checking one clears the rest. The
        // store hooks in orderRows() rely on this when they look for the chosen method.
        auto* methods = new QButtonGroup(page(0));
        methods->setExclusive(true);
        // The methods by their places: 0 beside the heading, then down the
        // columns, four to a column, in the order the tab key takes them.
        std::vector<const settings::OrderMethodRow*> placed;
        // A row without a radio, or with a negative place, gets no control and no entry in
        // methodRadios_. If such a method's number is the stored one, orderRows() falls back to
        // None.
        for (const settings::OrderMethodRow& method : settings::orderMethodRows()) {
            if (method.radio && method.place >= 0)
                placed.push_back(&method);
        }
        // The sort has to come before the radios are made, since Qt's default tab order follows
        // the order in which widgets are created.
        std::ranges::stable_sort(placed, {}, &settings::OrderMethodRow::place);
        for (const settings::OrderMethodRow* method : placed) {
            // Place 0 has row 0 to itself. From place 1 on, four rows fill a column: place 4 gives
            // 3 % 4 + 1 = row 4 in column 0, place 5 gives row 1 in column 1, and place 9 gives
            // row 1 in column 2.
            const int row = method->place == 0 ? 0 : (method->place - 1) % 4 + 1;
            const int column = method->place == 0 ? 0 : (method->place - 1) / 4;
            QRadioButton* choice =
                radio(QLatin1String(method->radio), QString::fromUtf8(method->caption));
            methodRadios_.append({method, choice});
            methods->addButton(choice);
            // A column of methods takes two grid columns, the even one for the radio and the odd
            // one for its Configure button. Methods in column 1 thus use grid columns 2 and 3.
            grid->addWidget(choice, row, column * 2);
            // A null configure name marks a method with nothing to set up, and its odd grid cell
            // stays empty.
            if (method->configure) {
                QPushButton* configure =
                    launcher(QLatin1String(method->configure), QStringLiteral("Configure"),
                             QLatin1String(method->window));
                configure->setFixedWidth(70);
                grid->addWidget(configure, row, column * 2 + 1);
            }
            // The heading shares row 0 with the place 0 radio and spans grid columns 1 to 5.
            // Together with the radio's own column that is the width of three method columns.
            if (method->place == 0) {
                auto* heading =
                    label({},
                          QStringLiteral("How the order will be processed after it is submitted by "
                                         "your customer"),
                          true);
                QFont bold = heading->font();
                bold.setBold(true);
                heading->setFont(bold);
                grid->addWidget(heading, 0, 1, 1, 5);
            }
        }
        // Index 1 puts the help text between the group box, item 0, and the stretch added earlier,
        // so the stretch stays last and keeps both at the top. The gateway names are worked into
        // the sentence, whose verb is plural and so reads right with two or more names.
        outer->insertWidget(
            1, label(QStringLiteral("StaticTextX(1)"),
                     QStringLiteral(
                         "Some methods need PHP or ASP on your web host. PayPal needs neither, "
                         "only a PayPal business account; shipping and tax are then set in your "
                         "PayPal profile. Click the method you want and enter its information "
                         "with its Configure button.\n\n"
                         "ASP Email and PHP Email mail the order to you by an ASP or PHP script. "
                         "Formmail sends it through the perl formmail CGI. PHP Print prints the "
                         "order on your local printer. PayPal processes the orders at PayPal.\n") +
                         scriptGatewayNames() +
                         QStringLiteral(
                             " charge cards in real time and need an account with that gateway; "
                             "Google Checkout and Paypal Pro do the same through those services "
                             "(Paypal Pro without leaving for the PayPal site)."),
                     true));
    }

    buildCartDetailsPage();
}

// Page 1 "Cart Details".
void OptionsWindow::buildCartDetailsPage() {
    // Adds the groups from top to bottom. Most controls are tied to their setting on the spot
    // through bound(); the currency field is the exception, and orderRows() handles it.
    auto* outer = new QVBoxLayout(page(1));
    auto* details = group(QStringLiteral("GroupBoxX(1)"), QStringLiteral("Cart Details"));
    outer->addWidget(details);
    auto* column = new QVBoxLayout(details);
    auto* currency = new QHBoxLayout;
    // The box is marked as the enabler for Currency, and the field and label after it are marked
    // as enabled by the same value. A further control that should follow this box needs the same
    // mark.
    currency->addWidget(bound(enabler(Enabler::Currency, checkBox(QStringLiteral("CheckBox4"),
                                                                  QStringLiteral("Include the "))),
                              wb::checkBox(keys::prefs::dollarfieldenabled)));
    // Kept in dollar_ and not passed through bound(), because orderRows() stores its text under
    // two keys, dollarfieldText and dollars.
    QLineEdit* dollar = dollar_ = enabled(Enabler::Currency, field(QStringLiteral("dollarfield")));
    dollar->setFixedWidth(60);
    currency->addWidget(dollar);
    currency->addWidget(
        enabled(Enabler::Currency, label(QStringLiteral("StaticTextX(2)"),
                                         QStringLiteral("Symbol in front of all costs"))));
    currency->addStretch();
    column->addLayout(currency);

    addCartDescriptionGroup(*column);

    auto* startRow = new QHBoxLayout;
    startRow->addWidget(label({}, QStringLiteral("Starting number for the products:")));
    // Nine characters hold the number to 999,999,999 at most, which still fits a signed 32-bit
    // integer; a tenth digit might not.
    auto* start = bound(named(new widgets::EditNumField, QStringLiteral("StartNumberField")),
                        wb::numberText(keys::prefs::StartNUmber));
    start->setMaxLength(9);
    start->setFixedWidth(100);
    startRow->addWidget(start);
    startRow->addStretch();
    column->addLayout(startRow);
    column->addWidget(label(
        {},
        QStringLiteral("The Starting number needs to be different for all dEders. This is how "
                       "the cart keep a reference for all products."),
        true));
    auto* quantityRow = new QHBoxLayout;
    quantityRow->addWidget(label({}, QStringLiteral("Select the Quantity range")));
    // The setting is tied to the entry's index, not its text: "Custom - client entered" is 4, for
    // instance. Moving an entry or inserting one in the middle would change what already stored
    // settings mean, so a new range belongs at the end.
    quantityRow->addWidget(
        bound(popup(QStringLiteral("fPopupMenu1"),
                    {QStringLiteral("0,1,2,3,4,5,6,7,8,9,10"),
                     QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"),
                     QStringLiteral("0,2,4,6,8,10,12,14,16,18,20"),
                     QStringLiteral("0,5,10,15,20,25,30,35,40,45,50"),
                     QStringLiteral("Custom - client entered"),
                     QStringLiteral("0 or 1 (for one time products)"),
                     QStringLiteral("1,2,3,4,5,6,7,8,9,10 (uses 1 as default)")}),
              wb::index(keys::prefs::PopupMenu1)));
    quantityRow->addStretch();
    column->addLayout(quantityRow);
    column->addWidget(
        label({},
              QStringLiteral("The Quantity range refers to the range for the pulldown that the "
                             "consumer sees when they go to add an item. To let the customer enter "
                             "a quantity, select the Custom - client entered."),
              true));

    // Has to be the last group added to this page, because addCartImageGroup() closes the outer
    // layout with a stretch.
    addCartImageGroup(*outer);
}

// How an item is named in the cart.
void OptionsWindow::addCartDescriptionGroup(QVBoxLayout& column) {
    auto* description =
        group(QStringLiteral("GroupBoxX(2)"), QStringLiteral("Shopping Cart Product Description:"));
    column.addWidget(description);
    auto* descriptionColumn = new QVBoxLayout(description);
    descriptionColumn->addWidget(
        label({},
              QStringLiteral("Configure what an item is listed as in the shopping cart "
                             "when you go to view the cart"),
              true));
    // Bound by index as well, so the order of these texts is part of the stored setting. The
    // entries taken off below come from the end, which leaves indexes 0 to 5 with their meaning
    // unchanged.
    QComboBox* scdesc =
        bound(popup(QStringLiteral("scdescPop"),
                    {QStringLiteral("Image name + Option selected"),
                     QStringLiteral("Image name + Option selected + Short Description"),
                     QStringLiteral("Custom + Image name + Option selected"),
                     QStringLiteral("Custom + Image name + Option selected + Short Description"),
                     QStringLiteral("Short Description + Option selected"),
                     QStringLiteral("Custom + Short Description + Option selected"),
                     QStringLiteral("Name only (for Merxly Complete)"),
                     QStringLiteral("Custom + Name only (for Merxly Complete)"),
                     QStringLiteral("Description only (for Merxly Complete)"),
                     QStringLiteral("Custom + Description only (for Merxly Complete)")}),
              wb::index(keys::prefs::scdesc));
    // Only the first six descriptions are offered.
    for (int n = 0; n < 4; ++n)
        scdesc->removeItem(scdesc->count() - 1);
    auto* customRow = new QHBoxLayout;
    customRow->addWidget(scdesc);
    customRow->addWidget(label({}, QStringLiteral("Custom:")));
    QLineEdit* custom =
        bound(field(QStringLiteral("SCdescCustomText")), wb::text(keys::prefs::scdescCustom));
    customRow->addWidget(custom);
    descriptionColumn->addLayout(customRow);
    // The Custom field is open just for the descriptions that begin with "Custom": indexes 2, 3,
    // 5, 7 and 9 of the full list. With the shortened list 2, 3 and 5 can still occur. An empty
    // choice has index -1 and closes the field.
    const auto scdescChange = [scdesc, custom] {
        const int chosen = scdesc->currentIndex();
        custom->setEnabled(chosen == 2 || chosen == 3 || chosen == 5 || chosen == 7 || chosen == 9);
    };
    connect(scdesc, &QComboBox::currentIndexChanged, this, scdescChange);
    // Called once by hand because the signal comes only when the index changes; otherwise the
    // field would keep its default state until the first new choice.
    scdescChange();
    // Besides its binding, this box writes to settings_ whenever it is toggled. The signal also
    // comes when code changes the box, so a load that flips it writes back the value just read.
    QCheckBox* single = bound(
        wrappedCheckBox(
            descriptionColumn, QStringLiteral("fsingleoptionBox"),
            QStringLiteral("Only show one pull down that lists all of the cost options (rather "
                           "than a line for each cost option)")),
        wb::checkBox(keys::shoppingcart::SingleOptionPulldown));
    // Stored at once: Cancel does not take it back.
    connect(single, &QCheckBox::toggled, this,
            [this](bool on) { settings_.set(keys::shoppingcart::SingleOptionPulldown, on); });
}

// The product picture beside the item in the cart.
void OptionsWindow::addCartImageGroup(QVBoxLayout& outer) {
    auto* thumbs = group(QStringLiteral("GroupBoxX(3)"), QStringLiteral("Show Image When In Cart"));
    outer.addWidget(thumbs);
    // The stretch takes up the space left below the groups, and anything added to this layout
    // afterwards would land beneath it.
    outer.addStretch();
    auto* thumbColumn = new QVBoxLayout(thumbs);
    thumbColumn->addWidget(
        bound(enabler(Enabler::CartImage,
                      checkBox(QStringLiteral("fShowImageinCart"),
                               QStringLiteral("Enable show product image thumbnail when "
                                              "viewing cart and on checkout page"))),
              wb::checkBox(keys::shoppingcart::ShowImageinCart)));
    auto* urlRow = new QHBoxLayout;
    // The two radio buttons form a group of their own.
    auto* thumbGroup = new QButtonGroup(thumbs);
    // One button group: Basic is bound, and so loaded, before Advanced.
    QRadioButton* basic =
        bound(enabled(Enabler::CartImage,
                      radio(QStringLiteral("fShowImageinCartBasic"), QStringLiteral("Basic"))),
              wb::checkBox(keys::shoppingcart::ShowImageinCartBasic));
    // Basic and Advanced are stored as two separate flags although just one radio can be checked.
    // Should both be stored as true, Advanced is loaded second and ends up as the choice.
    QRadioButton* advanced =
        bound(enabled(Enabler::CartImage, radio(QStringLiteral("fShowImageinCartAdvanced"),
                                                QStringLiteral("Specify Base URL for images"))),
              wb::checkBox(keys::shoppingcart::ShowImageinCartAdvanced));
    thumbGroup->addButton(basic);
    thumbGroup->addButton(advanced);
    QLineEdit* url =
        bound(enabled(Enabler::CartImage, field(QStringLiteral("fShowImageinCartURL"))),
              wb::text(keys::shoppingcart::ShowImageinCartURL));
    url->setToolTip(QStringLiteral("Enter the URL of this eStore, such as "
                                   "http://www.example.com/store2 for store 2 or "
                                   "http://www.example.com/store1 for store 1"));
    // The URL field depends on this radio as well as on the CartImage box: a base address is of
    // use only when Advanced is chosen.
    connect(advanced, &QRadioButton::toggled, this, [url](bool on) { url->setEnabled(on); });
    urlRow->addWidget(basic);
    urlRow->addWidget(advanced);
    urlRow->addWidget(url);
    thumbColumn->addLayout(urlRow);
}

// Lists how the order settings are loaded and stored. In a numbered row the first number goes with
// the load side and the second with the store side, and 0 marks a side for which the hook has no
// function. The lambdas read methodRadios_ when they run, while dollar_ and popMenu_ are passed on
// now and so must already point to their controls.
QList<OptionRow> OptionsWindow::orderRows() {
    // A setting that names no method of the window chooses none.
    const auto radioOn = [this](int value) {
        // None's radio is remembered on the way through the list and returned when no number
        // matches. The result is null if None has no radio either, which is why the caller tests
        // it.
        QRadioButton* none = nullptr;
        for (const auto& [method, choice] : methodRadios_) {
            if (method->number == value)
                return choice;
            if (method->id == settings::methods::None)
                none = choice;
        }
        return none;
    };
    return {
        {18, 0,
         bind::hook(this,
                    [radioOn](const settings::Settings& s) {
                        // Checking the one radio is enough, since the exclusive group clears the
                        // one chosen before.
                        if (QRadioButton* choice = radioOn(s.get(keys::prefs::SelectedProcessType)))
                            choice->setChecked(true);
                    },
                    {})},
        {0, 17,
         bind::hook(this, {},
                    [this](settings::Settings& s) {
                        // Writes a flag for each method on the page, true for the chosen one and
                        // false for the others, so the flag of an earlier choice is cleared in the
                        // same pass.
                        for (const auto& [method, choice] : methodRadios_)
                            s.set(method->flag, choice->isChecked());
                    })},
        {0, 25,
         bind::hook(this, {},
                    [this](settings::Settings& s) {
                        // Stays 0 if no radio is checked. Otherwise it is the number of the
                        // checked method, the same number that radioOn() looks for at the next
                        // load.
                        qint32 chosen = 0;
                        for (const auto& [method, choice] : methodRadios_)
                            if (choice->isChecked())
                                chosen = method->number;
                        s.set(keys::prefs::SelectedProcessType, chosen);
                    })},
        {19, 18, wb::text(dollar_, keys::prefs::dollarfieldText)},
        // The currency text before prices is the same text, whatever the box.
        {0, 18,
         bind::hook(
             this, {},
             [this](settings::Settings& s) { s.set(keys::prefs::dollars, dollar_->text()); })},
        {wb::index(popMenu_, keys::prefs::PopMenu)},
    };
}

} // namespace merxly::ui::options
