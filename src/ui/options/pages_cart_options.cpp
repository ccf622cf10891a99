// The three cart options pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/checkout.h"
#include "settings/keys/money.h"
#include "settings/keys/page.h"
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

namespace {

QLineEdit* plainField(const QString& name) {
    return named(new QLineEdit, name);
}

} // namespace

void OptionsWindow::buildCartOptionPages() {
    buildTitlesSearchPage();
    buildFeePrintPage();
    buildTaxCommentsPage();
}

// Page 2 "Cart options 1".
void OptionsWindow::buildTitlesSearchPage() {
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
    const struct {
        const char* name;
        const char* design;
    } columns[] = {{"ftitle1field", "Product"},  {"ftitle2field", "Description"},
                   {"ftitle3field", "Cost"},     {"ftitle6field", "Ship Cost"},
                   {"ftitle4field", "Quantity"}, {"ftitle5field", "Total Cost"}};
    for (const auto& column : columns) {
        QLineEdit* title = field(QLatin1String(column.name));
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
    searchColumn->addWidget(
        checkBox(QStringLiteral("fSearchBox"), QStringLiteral("Enable and Include Search Pages")));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(
        label(QStringLiteral("StaticTextX(8)"), QStringLiteral("Text to go before search field:")));
    searchRow->addWidget(field(QStringLiteral("fsearchText")));
    searchRow->addWidget(label(QStringLiteral("StaticTextX(7)"), QStringLiteral("Button Text:")));
    searchRow->addWidget(field(QStringLiteral("fsearchbuttontext")));
    searchColumn->addLayout(searchRow);

    auto* minimum = group(QStringLiteral("GroupBoxX(9)"), QStringLiteral("Minimum Order Limit"));
    outer->addWidget(minimum);
    outer->addStretch();
    auto* minimumGrid = new QGridLayout(minimum);
    minimumGrid->addWidget(checkBox(QStringLiteral("fminorder"),
                                    QStringLiteral("Require users to meet a minimum order "
                                                   "amount before being able to checkout.")),
                           0, 0, 1, 3);
    minimumGrid->addWidget(label(QStringLiteral("StaticTextX(82)"),
                                 QStringLiteral("Minimum Order Limit (enter the number)")),
                           1, 0);
    QLineEdit* limit = field(QStringLiteral("fMinOrderLimit"));
    limit->setFixedWidth(90);
    minimumGrid->addWidget(limit, 1, 1, Qt::AlignLeft);
    minimumGrid->addWidget(
        label(QStringLiteral("StaticTextX(88)"), QStringLiteral("Text Explaining Minimum Order")),
        2, 0);
    minimumGrid->addWidget(field(QStringLiteral("fminorderText")), 2, 1, 1, 2);
}

// Page 3 "Cart options 2".
void OptionsWindow::buildFeePrintPage() {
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
    feeGrid->addWidget(checkBox(QStringLiteral("ProcessFeeBox"),
                                QStringLiteral("Include Processing Fee For Entire Order")),
                       1, 0, 1, 3);
    QLabel* amountLabel =
        label(QStringLiteral("StaticTextX(10)"), QStringLiteral("Processing Fee Amount"));
    amountLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feeGrid->addWidget(amountLabel, 2, 0);
    QLineEdit* amount = plainField(QStringLiteral("ProcessFeeField"));
    amount->setText(QStringLiteral("0"));
    amount->setFixedWidth(90);
    feeGrid->addWidget(amount, 2, 1, Qt::AlignLeft);
    QLabel* textLabel =
        label(QStringLiteral("StaticTextX(11)"), QStringLiteral("Processing Fee Text"));
    textLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    feeGrid->addWidget(textLabel, 3, 0);
    feeGrid->addWidget(plainField(QStringLiteral("ProcessFeeTextField")), 3, 1, 1, 2);

    outer->addWidget(
        label({},
              QStringLiteral("The client print button shows up on the final page so customers can "
                             "print the order for their records or to mail it in. It needs "
                             "JavaScript 1.2 and does not work in all browsers."),
              true));
    auto* printRow = new QHBoxLayout;
    printRow->addWidget(checkBox(QStringLiteral("clientPrintBox"),
                                 QStringLiteral("Show a client Print button on checkout page   ")));
    QLabel* printLabel = label(QStringLiteral("StaticText11"), QStringLiteral("Print Button Text"));
    printLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    printRow->addWidget(printLabel);
    printRow->addWidget(field(QStringLiteral("ClientPrintTextField")));
    outer->addLayout(printRow);
    outer->addSpacing(12);
    outer->addWidget(label(
        {},
        QStringLiteral("The Product ID number is the cart reference for each product (set via "
                       "the starting number, the product order in the product list, and its "
                       "cost options if applicable)."),
        true));
    outer->addWidget(checkBox(QStringLiteral("CartProductIDBox"),
                              QStringLiteral("Show and use the product id number in the "
                                             "shopping cart")));
    outer->addStretch();
}

// Page 4 "Cart options 3".
void OptionsWindow::buildTaxCommentsPage() {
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
    QPushButton* verifyButton =
        launcher(QStringLiteral("PushButton1"), QStringLiteral("Configure Form Verification"),
                 QStringLiteral("winVerify"));
    verifyButton->setToolTip(QStringLiteral("Configure on submit fields"));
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
    taxRow->addWidget(checkBox(QStringLiteral("fSalesBox"), QStringLiteral("Include Taxes")));
    QLineEdit* title = plainField(QStringLiteral("fSalesTitle"));
    title->setText(QStringLiteral("Sales Tax"));
    taxRow->addWidget(title);
    taxRow->addWidget(label(QStringLiteral("StaticText34"), QStringLiteral("@")));
    QLineEdit* value = plainField(QStringLiteral("fSalesValue"));
    value->setText(QStringLiteral("5.00"));
    value->setFixedWidth(60);
    taxRow->addWidget(value);
    taxRow->addWidget(label(QStringLiteral("StaticText35"), QStringLiteral("%")));
    taxRow->addWidget(launcher(QStringLiteral("PushButton4"),
                               QStringLiteral("Configure Tax Exemptions"),
                               QStringLiteral("SalesWin"), QStringLiteral("fSalesBox")));
    taxColumn->addLayout(taxRow);

    outer->addWidget(checkBox(QStringLiteral("fShowNumberOfItemsInCart"),
                              QStringLiteral("Show items in cart on cart pages")));
    auto* countRow = new QHBoxLayout;
    countRow->addSpacing(20);
    countRow->addWidget(label(QStringLiteral("StaticText9"), QStringLiteral("Text:")));
    QLineEdit* count = plainField(QStringLiteral("fShowNumberOfItemsInCartText"));
    count->setText(QStringLiteral("Total Items in cart :"));
    countRow->addWidget(count);
    outer->addLayout(countRow);
    outer->addWidget(checkBox(QStringLiteral("fAllowComments"),
                              QStringLiteral("Allow users to enter comments for each cost "
                                             "option")));
    auto* commentRow = new QHBoxLayout;
    commentRow->addSpacing(20);
    commentRow->addWidget(label(QStringLiteral("StaticText10"), QStringLiteral("Text:")));
    QLineEdit* comments = plainField(QStringLiteral("fAllowCommentsText"));
    comments->setText(QStringLiteral("Comments"));
    commentRow->addWidget(comments);
    outer->addLayout(commentRow);
    outer->addWidget(
        label({},
              QStringLiteral("The Comments field lets the consumer enter comments in a multi-line "
                             "comment field on the final checkout page."),
              true));
    outer->addWidget(
        checkBox(QStringLiteral("fCommentsBox"), QStringLiteral("Show a Comments Field")));
    outer->addStretch();
}

QList<OptionRow> OptionsWindow::cartOptionRows() {
    namespace wb = widgets::bind;
    namespace sc = keys::shoppingcart;
    namespace pr = keys::prefs;
    return {
        {wb::text(QStringLiteral("ftitle1field"), pr::title1field)},
        {wb::text(QStringLiteral("ftitle2field"), pr::title2field)},
        {wb::text(QStringLiteral("ftitle3field"), pr::title3field)},
        {wb::text(QStringLiteral("ftitle4field"), pr::title4field)},
        {wb::text(QStringLiteral("ftitle5field"), pr::title5field)},
        {wb::text(QStringLiteral("ftitle6field"), pr::title6field)},
        {wb::checkBox(QStringLiteral("fSalesBox"), pr::SalesBox)},
        {wb::text(QStringLiteral("fSalesTitle"), pr::SalesTitle)},
        {wb::trimmedText(QStringLiteral("fSalesValue"), pr::SalesValue)},
        {wb::checkBox(QStringLiteral("fCommentsBox"), pr::CommentsBox)},
        {wb::checkBox(QStringLiteral("fSearchBox"), sc::searchbox)},
        {wb::text(QStringLiteral("fsearchbuttontext"), sc::searchbuttontext)},
        {wb::text(QStringLiteral("fsearchText"), sc::searchtext)},
        {wb::checkBox(QStringLiteral("clientPrintBox"), sc::clientPrint)},
        {wb::text(QStringLiteral("ClientPrintTextField"), sc::ClientPrintText)},
        {wb::checkBox(QStringLiteral("CartProductIDBox"), sc::CartProductID)},
        {wb::checkBox(QStringLiteral("ProcessFeeBox"), sc::ProcessFee)},
        {wb::text(QStringLiteral("ProcessFeeField"), sc::ProcessFeeAmt)},
        {wb::text(QStringLiteral("ProcessFeeTextField"), sc::ProcessFeeText)},
        {wb::checkBox(QStringLiteral("fminorder"), sc::MinOrder)},
        {wb::text(QStringLiteral("fminorderText"), sc::minOrderText)},
        {wb::text(QStringLiteral("fMinOrderLimit"), sc::MinOrderLimit)},
        {wb::checkBox(QStringLiteral("fShowNumberOfItemsInCart"),
                      keys::ShoppingcartBackend::ShowNumberOfItemsInCart)},
        {wb::text(QStringLiteral("fShowNumberOfItemsInCartText"),
                  keys::ShoppingcartBackend::ShowNumberOfItemsInCarttext)},
        {wb::checkBox(QStringLiteral("fAllowComments"), pr::Comments)},
        {wb::text(QStringLiteral("fAllowCommentsText"), sc::CommentsText)},
    };
}

} // namespace merxly::ui::options
