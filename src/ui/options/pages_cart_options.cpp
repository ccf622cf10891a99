// The three cart options pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/checkout/checkout_texts.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/money/tax_fees_discounts.h"
#include "settings/keys/page/search.h"
#include "ui/widgets/edit_fields.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace merxly::ui::options {

namespace wb = widgets::bind;
namespace sc = keys::shoppingcart;
namespace pr = keys::prefs;

namespace {

// The field is made without a parent; the page takes ownership once the layout holding it is
// installed. It is for inputs built on a bare QLineEdit, as opposed to those made with field().
QLineEdit* plainField(const QString& name) {
    return named(new QLineEdit, name);
}

} // namespace

// These pages keep no widget in a member: each control that stores a setting is bound where it is
// made, and the local pointers serve only to adjust it afterwards. A setting added here therefore
// needs its bound() call and no separate row list.
void OptionsWindow::buildCartOptionPages() {
    buildTitlesSearchPage();
    buildFeePrintPage();
    buildTaxCommentsPage();
}

// Page 2 "Cart options 1".
void OptionsWindow::buildTitlesSearchPage() {
    // Three groups are stacked in one column: titles, search and minimum order. Each has its own
    // inner layout, so rows can change in one without moving cells in another.
    auto* outer = new QVBoxLayout(page(2));
    auto* titles = group(QStringLiteral("GroupBoxX(5)"), QStringLiteral("Product Titles"));
    outer->addWidget(titles);
    auto* titleColumn = new QVBoxLayout(titles);
    titleColumn->addWidget(
        label({},
              QStringLiteral("Modify the title used for each column (these titles show on all "
                             "of the html pages except for the album pages)"),
              true));
    auto* titleRow = new QHBoxLayout;
    // The fields appear in table order, not in the order of their numbers: title6field, the
    // shipping cost, stands fourth, between title3field and title4field. The number in the object
    // name and in the key must agree, since that pair ties the input to its heading.
    const struct {
        const char* name;
        const char* design;
        settings::Key<QString> key;
    } columns[] = {{"ftitle1field", "Product", pr::title1field},
                   {"ftitle2field", "Description", pr::title2field},
                   {"ftitle3field", "Cost", pr::title3field},
                   {"ftitle6field", "Ship Cost", pr::title6field},
                   {"ftitle4field", "Quantity", pr::title4field},
                   {"ftitle5field", "Total Cost", pr::title5field}};
    for (const auto& column : columns) {
        QLineEdit* title = bound(field(QLatin1String(column.name)), wb::text(column.key));
        // The design text is a starting text for the field. It is set after bound(), so the stored
        // heading has to arrive later, when the window is filled; swapping in a binding that fills
        // at once would let this line overwrite the stored heading.
        title->setText(QLatin1String(column.design));
        titleRow->addWidget(title);
    }
    titleColumn->addLayout(titleRow);

    auto* search = group(QStringLiteral("GroupBoxX(8)"), QStringLiteral("Product Search"));
    outer->addWidget(search);
    auto* searchColumn = new QVBoxLayout(search);
    searchColumn->addWidget(label(
        {},
        QStringLiteral("Product Search lets users search for products or description for each "
                       "dEder. It uses a reference file to (list.js) reference the searches."),
        true));
    // The box heads the Search group, and both labels are wrapped in enabled() along with both
    // fields, so that a caption changes state together with the input it describes.
    searchColumn->addWidget(
        bound(enabler(Enabler::Search, checkBox(QStringLiteral("fSearchBox"),
                                                QStringLiteral("Enable and Include Search Pages"))),
              wb::checkBox(sc::searchbox)));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(
        enabled(Enabler::Search, label(QStringLiteral("StaticTextX(8)"),
                                       QStringLiteral("Text to go before search field:"))));
    searchRow->addWidget(bound(enabled(Enabler::Search, field(QStringLiteral("fsearchText"))),
                               wb::text(sc::searchtext)));
    searchRow->addWidget(enabled(
        Enabler::Search, label(QStringLiteral("StaticTextX(7)"), QStringLiteral("Button Text:"))));
    searchRow->addWidget(bound(enabled(Enabler::Search, field(QStringLiteral("fsearchbuttontext"))),
                               wb::text(sc::searchbuttontext)));
    searchColumn->addLayout(searchRow);

    auto* minimum = group(QStringLiteral("GroupBoxX(9)"), QStringLiteral("Minimum Order Limit"));
    outer->addWidget(minimum);
    // The stretch belongs to the page column and keeps the groups at the top. Adding it before the
    // last group is filled does no harm, because that group's grid is a layout of its own.
    outer->addStretch();
    // Three columns are used so that the two inputs can differ in width: the short limit field
    // sits in column 1 alone, while the explanation field spans columns 1 and 2.
    auto* minimumGrid = new QGridLayout(minimum);
    minimumGrid->addWidget(
        bound(enabler(Enabler::MinimumOrder,
                      checkBox(QStringLiteral("fminorder"),
                               QStringLiteral("Require users to meet a minimum order "
                                              "amount before being able to checkout."))),
              wb::checkBox(sc::MinOrder)),
        0, 0, 1, 3);
    minimumGrid->addWidget(enabled(Enabler::MinimumOrder,
                                   label(QStringLiteral("StaticTextX(82)"),
                                         QStringLiteral("Minimum Order Limit (enter the number)"))),
                           1, 0);
    // The wrappers hand back the field itself, which allows the width to be set on it afterwards.
    // The limit is stored as text, exactly like the explanation below it.
    QLineEdit* limit =
        bound(enabled(Enabler::MinimumOrder, field(QStringLiteral("fMinOrderLimit"))),
              wb::text(sc::MinOrderLimit));
    limit->setFixedWidth(90);
    // The left alignment keeps the fixed 90 pixel field next to its label; without it the field
    // would float in the middle of a wider column.
    minimumGrid->addWidget(limit, 1, 1, Qt::AlignLeft);
    minimumGrid->addWidget(
        enabled(Enabler::MinimumOrder, label(QStringLiteral("StaticTextX(88)"),
                                             QStringLiteral("Text Explaining Minimum Order"))),
        2, 0);
    minimumGrid->addWidget(
        bound(enabled(Enabler::MinimumOrder, field(QStringLiteral("fminorderText"))),
              wb::text(sc::minOrderText)),
        2, 1, 1, 2);
}

// Page 3 "Cart options 2".
void OptionsWindow::buildFeePrintPage() {
    // The processing fee has a group box with a grid, while the print button and product ID
    // settings are plain rows placed straight in the page column beneath it.
    auto* outer = new QVBoxLayout(page(3));
    auto* fee = group(QStringLiteral("GroupBoxX(12)"), QStringLiteral("Processing Fee"));
    outer->addWidget(fee);
    auto* feeGrid = new QGridLayout(fee);
    feeGrid->addWidget(label({},
                             QStringLiteral("A processing fee is  single fee that is added to "
                                            "the entire order (seen on the viewcart and "
                                            "checkout pages)"),
                             true),
                       0, 0, 1, 3);
    feeGrid->addWidget(
        bound(enabler(Enabler::ProcessFee,
                      checkBox(QStringLiteral("ProcessFeeBox"),
                               QStringLiteral("Include Processing Fee For Entire Order"))),
              wb::checkBox(sc::ProcessFee)),
        1, 0, 1, 3);
    // The label goes into a variable because its alignment has to be changed: flush right, it ends
    // next to the input in the neighbouring column. The fee text label is treated alike.
    QLabel* amountLabel =
        enabled(Enabler::ProcessFee,
                label(QStringLiteral("StaticTextX(10)"), QStringLiteral("Processing Fee Amount")));
    amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feeGrid->addWidget(amountLabel, 2, 0);
    QLineEdit* amount =
        bound(enabled(Enabler::ProcessFee, plainField(QStringLiteral("ProcessFeeField"))),
              wb::text(sc::ProcessFeeAmt));
    // As with the column titles, this is a starting text that the stored amount replaces when the
    // window is filled, so a fresh field reads "0" rather than being blank.
    amount->setText(QStringLiteral("0"));
    amount->setFixedWidth(90);
    feeGrid->addWidget(amount, 2, 1, Qt::AlignLeft);
    QLabel* textLabel = enabled(Enabler::ProcessFee, label(QStringLiteral("StaticTextX(11)"),
                                                           QStringLiteral("Processing Fee Text")));
    textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feeGrid->addWidget(textLabel, 3, 0);
    // The fee text spans columns 1 and 2, which gives it more room than the 90 pixels of the
    // amount above it.
    feeGrid->addWidget(
        bound(enabled(Enabler::ProcessFee, plainField(QStringLiteral("ProcessFeeTextField"))),
              wb::text(sc::ProcessFeeText)),
        3, 1, 1, 2);

    outer->addWidget(
        label({},
              QStringLiteral("The client print button shows up on the final page so customers can "
                             "print the order for their records or to mail it in. It needs "
                             "JavaScript 1.2 and does not work in all browsers."),
              true));
    // Box, caption and text field share one horizontal row, so this part needs no indent to show
    // that the text belongs to the box.
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(
        bound(enabler(Enabler::ClientPrint,
                      checkBox(QStringLiteral("clientPrintBox"),
                               QStringLiteral("Show a client Print button on checkout page   "))),
              wb::checkBox(sc::clientPrint)));
    QLabel* printLabel = label(QStringLiteral("StaticText11"), QStringLiteral("Print Button Text"));
    printLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    printRow->addWidget(printLabel);
    printRow->addWidget(
        bound(enabled(Enabler::ClientPrint, field(QStringLiteral("ClientPrintTextField"))),
              wb::text(sc::ClientPrintText)));
    outer->addLayout(printRow);
    outer->addSpacing(12);
    outer->addWidget(label(
        {},
        QStringLiteral("The Product ID number is the cart reference for each product (set via "
                       "the starting number, the product order in the product list, and its "
                       "cost options if applicable)."),
        true));
    // Nothing on the page depends on this box, so it is bound without enabler(). If a dependent
    // control is added, the box needs an Enabler value and the control the same one.
    outer->addWidget(bound(checkBox(QStringLiteral("CartProductIDBox"),
                                    QStringLiteral("Show and use the product id number in the "
                                                   "shopping cart")),
                           wb::checkBox(sc::CartProductID)));
    outer->addStretch();
}

// Page 4 "Cart options 3".
void OptionsWindow::buildTaxCommentsPage() {
    // From top to bottom the page holds form verification, taxes, the item count and the two
    // comment settings. The first two have group boxes; the others are loose rows in the page
    // column.
    auto* outer = new QVBoxLayout(page(4));
    auto* verify = group(QStringLiteral("GroupBoxX(13)"), QStringLiteral("Form Verification"));
    outer->addWidget(verify);
    auto* verifyColumn = new QVBoxLayout(verify);
    verifyColumn->addWidget(label(
        {},
        QStringLiteral("Form verification lets you require customers to fill in chosen billing "
                       "and shipping fields on the final checkout page (not for PayPal). A "
                       "customer who submits without them is asked to fill them in, and the "
                       "order is not submitted until they are."),
        true));
    // The required fields are chosen in the window named by the third argument, so this page has
    // no setting of its own for them and the button carries no binding.
    QPushButton* verifyButton =
        launcher(QStringLiteral("PushButton1"), QStringLiteral("Configure Form Verification"),
                 QStringLiteral("winVerify"));
    verifyButton->setToolTip(QStringLiteral("Configure on submit fields"));
    // Aligned left, the button keeps its natural width instead of stretching across the whole
    // column.
    verifyColumn->addWidget(verifyButton, 0, Qt::AlignLeft);

    auto* taxes = group(QStringLiteral("GroupBoxX(14)"), QStringLiteral("Taxes"));
    outer->addWidget(taxes);
    auto* taxColumn = new QVBoxLayout(taxes);
    taxColumn->addWidget(label(
        {},
        QStringLiteral("Taxes are applied to the order and shown on the view cart and checkout "
                       "pages: tick the include box and enter the amount. Taxes that apply "
                       "only in some areas are set up with the tax exemption button (hint: "
                       "give an area with tax as the default, so that tax applies until the "
                       "customer picks another option)."),
        true));
    auto* taxRow = new QHBoxLayout;
    // The box is kept in a pointer because the tax exemptions launcher at the end of the row is
    // given it as an extra argument. It has to be created before that button, even if the row is
    // rearranged.
    QCheckBox* salesBox = bound(enabler(Enabler::Sales, checkBox(QStringLiteral("fSalesBox"),
                                                                 QStringLiteral("Include Taxes"))),
                                wb::checkBox(pr::SalesBox));
    taxRow->addWidget(salesBox);
    QLineEdit* title = bound(enabled(Enabler::Sales, plainField(QStringLiteral("fSalesTitle"))),
                             wb::text(pr::SalesTitle));
    title->setText(QStringLiteral("Sales Tax"));
    taxRow->addWidget(title);
    taxRow->addWidget(
        enabled(Enabler::Sales, label(QStringLiteral("StaticText34"), QStringLiteral("@"))));
    // The rate is bound through trimmedText whereas the title uses text: spaces typed around a
    // number such as " 5.00 " are not meant to reach the stored rate, while a title keeps its text
    // as typed.
    QLineEdit* value = bound(enabled(Enabler::Sales, plainField(QStringLiteral("fSalesValue"))),
                             wb::trimmedText(pr::SalesValue));
    value->setText(QStringLiteral("5.00"));
    value->setFixedWidth(60);
    taxRow->addWidget(value);
    taxRow->addWidget(
        enabled(Enabler::Sales, label(QStringLiteral("StaticText35"), QStringLiteral("%"))));
    // The launcher is in the Sales group like the fields, so the exemptions button follows the tax
    // box.
    taxRow->addWidget(enabled(Enabler::Sales, launcher(QStringLiteral("PushButton4"),
                                                       QStringLiteral("Configure Tax Exemptions"),
                                                       QStringLiteral("SalesWin"), salesBox)));
    taxColumn->addLayout(taxRow);

    outer->addWidget(bound(
        enabler(Enabler::ItemCount, checkBox(QStringLiteral("fShowNumberOfItemsInCart"),
                                             QStringLiteral("Show items in cart on cart pages"))),
        wb::checkBox(keys::ShoppingcartBackend::ShowNumberOfItemsInCart)));
    auto* countRow = new QHBoxLayout;
    // The 20 pixel indent shows that the row belongs to the check box above it. The comments row
    // below uses the same indent, so the two should be changed together.
    countRow->addSpacing(20);
    countRow->addWidget(
        enabled(Enabler::ItemCount, label(QStringLiteral("StaticText9"), QStringLiteral("Text:"))));
    QLineEdit* count = bound(
        enabled(Enabler::ItemCount, plainField(QStringLiteral("fShowNumberOfItemsInCartText"))),
        wb::text(keys::ShoppingcartBackend::ShowNumberOfItemsInCarttext));
    // Another starting text set after binding; the stored wording takes its place when the window
    // is filled.
    count->setText(QStringLiteral("Total Items in cart :"));
    countRow->addWidget(count);
    outer->addLayout(countRow);
    // Two settings with similar names meet on this page. pr::Comments, bound here, allows a
    // comment for each cost option, and its caption is stored under sc::CommentsText.
    outer->addWidget(
        bound(enabler(Enabler::Comments,
                      checkBox(QStringLiteral("fAllowComments"),
                               QStringLiteral("Allow users to enter comments for each cost "
                                              "option"))),
              wb::checkBox(pr::Comments)));
    auto* commentRow = new QHBoxLayout;
    commentRow->addSpacing(20);
    commentRow->addWidget(
        enabled(Enabler::Comments, label(QStringLiteral("StaticText10"), QStringLiteral("Text:"))));
    QLineEdit* comments =
        bound(enabled(Enabler::Comments, plainField(QStringLiteral("fAllowCommentsText"))),
              wb::text(sc::CommentsText));
    comments->setText(QStringLiteral("Comments"));
    commentRow->addWidget(comments);
    outer->addLayout(commentRow);
    outer->addWidget(
        label({},
              QStringLiteral("The Comments field lets the consumer enter comments in a multi-line "
                             "comment field on the final checkout page."),
              true));
    // pr::CommentsBox is the other comment setting: the single multi-line field on the final
    // checkout page. It is independent of the Comments group above, so either can be on without
    // the other, and it has no text of its own to bind.
    outer->addWidget(
        bound(checkBox(QStringLiteral("fCommentsBox"), QStringLiteral("Show a Comments Field")),
              wb::checkBox(pr::CommentsBox)));
    outer->addStretch();
}

} // namespace merxly::ui::options
