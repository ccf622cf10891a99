#pragma once

#include "model/product_arrays.h"
#include "settings/settings.h"
#include "site/buttons/cart_buttons.h"
#include "site/cart/cart_script.h"
#include "site/images/product_image_writer.h"
#include "site/pages/cart_table.h"
#include "site/pages/page_frame.h"
#include "site/rules/money_rules.h"
#include "site/templates/template_renderer.h"

#include <QList>
#include <QString>
#include <QStringList>

// The explicit state the category pages advance, by lifetime: the run, the
// category, the order page. Only the category writer creates and resets
// them; the generators read them and advance what their rows consume.
namespace merxly::site::category {

inline const QString kCr = QStringLiteral("\r");

// Lives for the publish run.
struct RunState {
    // The cart item number of the next option row and the running product
    // number of the form field names. The item number is set per category;
    // the product number runs on across the categories of a run.
    cart::OptionNumbering numbering;
    // The stripe phase of the order page rows, which runs on across
    // products, pages and categories.
    bool ColorCurrentRow = false;
    images::ImageRunState images;
};

// The option lists of one order page, one entry per option that is on, in
// product order and, within a product, in option order.
struct PageOptions {
    QList<int> tempcount;     // options on, per product of the page
    QStringList optionCosts;  // cost text of each option on
    QStringList tempShip;     // shipping text of each option on
    QList<int> optionNumbers; // option number: 0-29 common, 30-35 the product's own

    // The position of product i's first option in the flat lists.
    int firstPosition(int i) const;
};

// What one category's pages share, set when the category starts.
struct CategoryState {
    QString currentRoll; // the category's position as text; its folder is "cat" + it
    QString folder;      // "cat" + currentRoll, relative to the site's root
    QString rollName;    // prefs.NewRollName
    // A carriage return for a category of at most ten products, else empty:
    // some table lines end with it.
    QString shortLineEnd;
    QString titleBGText;     // the title cells' colour attribute
    QString totalBGText;     // the total rows' colour attribute
    qint32 typePop = 0;      // 0 order and album pages, 1 order only, 2 album only
    int productsPerPage = 0; // prefs.spanpop as a number
    // The whole category with the description tags filled in, and the
    // products of the order pages written so far.
    QList<model::Product> whole;
    QList<model::Product> done;
    qint32 RollNumber = 0; // order pages written so far
    images::ImageCategoryState images;
    // The frame pieces' thickness in pixels.
    int frameThickness = 0;
};

// One order page.
struct PageState {
    int pageIndex = 0;
    QList<model::Product> slice; // the page's products
    PageOptions options;
    qint32 CurrentCost = 0;        // the order rows' position in the option lists
    qint32 lastselectedoption = 0; // the current product's first option (row layout)
};

// The button images the generated text refers to, and the messages of the
// button generators, for the writer to copy and report.
struct Furniture {
    QList<buttons::ImageCopy> images;
    QStringList messages;

    QString take(const buttons::Button& button) {
        if (button.image)
            images.append(*button.image);
        messages += button.messages;
        return button.text;
    }
};

// What the generators read besides the state: the settings, the frame, the
// buttons' settings and the cart table's, all read-only.
struct Context {
    const settings::Settings& s;
    const pages::PageFrame& frame;
    const buttons::ButtonSettings& buttons;
    const pages::CartTable& cart;
};

} // namespace merxly::site::category
