/*
 * Builds the six mock-up pages on which the captions are previewed, and ties caption fields to the
 * elements that show them. Each page is first described as plain data: indexPage, orderPage,
 * albumPage and cartPage return lists of Element records, which pages gathers with a heading and
 * an explanation. buildPreviewPages then turns each record into a widget through make. The object
 * names are the link between the two halves: followCaption finds the finished widgets by name, so
 * the pages must be built inside the window before a field is tied to them. Control array numbers
 * are handed out in page order, so moving a page or an element can rename others.
 */
#include "ui/texts/caption_preview.h"

#include "site/pages/logo.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <vector>

namespace merxly::ui::texts {
namespace {

// Static, Centred and Link become text labels that differ in alignment and look, while Canvas and
// Logo become labels used as picture areas. Box and Rule are drawn with thin line frames and give
// no single widget that could be looked up by name.
enum class Kind { Static, Centred, Link, Button, Canvas, Logo, Popup, Edit, Box, Rule };

// One element of a mock-up page: its kind, object name (empty: the next
// member of its control array), design text and place on the page.
struct Element {
    Kind kind;
    // Only Box and Rule records are entered with an empty name here; make numbers their lines as
    // it creates them.
    QString name;
    // When this is empty, make asks headText for a text by the element's name, which is how the
    // cart column heads get theirs.
    QString text;
    // Measured from the top left corner of the page widget, not of the group box, because the
    // elements are placed as siblings of the box.
    QRect rect;
};

// Gives the object name of one control array member: "StaticTextx" and 7 give "StaticTextx(7)".
// Lookups by name depend on this exact form.
QString member(const char* array, int index) {
    return QString::fromLatin1(array) + u'(' + QString::number(index) + u')';
}

// --- the pages ----------------------------------------------------------

struct Page {
    QString heading;     // the group box's caption
    int headingIndex;    // its GroupBoxx member
    QString explanation; // the text above the group box
    QString explanationName;
    // The order here is the order of creation, and so also the stacking order and the order in
    // which lines are numbered.
    std::vector<Element> elements;
};

// The group box starts at 70 on the page, so this leaves 28 pixels for its caption.
constexpr int kMockTop = 98; // the first row inside the group box

std::vector<Element> indexPage() {
    std::vector<Element> e;
    const struct Cell {
        int x;
        const char* canvas;
        int name;
        const char* album;
        const char* order;
        int desc;
    } cells[] = {{20, "Canvas1", 1, "StaticText5", "StaticText6", 2},
                 {200, "Canvas2", 3, "StaticText9", "StaticText10", 4}};
    // Both cells share one layout, shifted by x: the first box covers 20 to 189 and the second
    // starts at 200. The 120 pixel canvas is inset by 25, which centres it in the 170 pixel box.
    for (const Cell& c : cells) {
        e.push_back({Kind::Box, {}, {}, {c.x, kMockTop + 6, 170, 170}});
        e.push_back({Kind::Canvas, c.canvas, {}, {c.x + 25, kMockTop + 14, 120, 80}});
        e.push_back({Kind::Centred,
                     member("StaticTextx", c.name),
                     "Product Name",
                     {c.x + 5, kMockTop + 100, 160, 18}});
        e.push_back({Kind::Link, c.album, "Album", {c.x + 15, kMockTop + 122, 65, 18}});
        e.push_back({Kind::Link, c.order, "Order", {c.x + 90, kMockTop + 122, 65, 18}});
        e.push_back({Kind::Static,
                     member("StaticTextx", c.desc),
                     "Short Description",
                     {c.x + 5, kMockTop + 146, 160, 18}});
    }
    e.push_back({Kind::Logo, "Canvas3", {}, {65, kMockTop + 200, 250, 75}});
    return e;
}

std::vector<Element> orderPage() {
    std::vector<Element> e = {
        {Kind::Static, "StaticText17", "Click on images to view full", {10, kMockTop, 170, 18}},
        {Kind::Button, "PushButton5", "Untitled", {185, kMockTop - 2, 90, 22}},
        {Kind::Static, "StaticText18", ": Roll Name", {280, kMockTop, 90, 18}},
    };
    // The two arrays run in parallel, one entry a column. Each separator stands 4 pixels left of
    // its column, exactly where the column before ends: column 0 ends at 10 + 64 = 74, and column
    // 1 starts at 78 with its rule at 74. A changed width must keep that sum.
    const int colX[] = {10, 78, 186, 240, 310};
    const int colW[] = {64, 104, 50, 66, 60};
    const int top = kMockTop + 28;
    const char* const heads[] = {"StaticText19", "StaticText20", "StaticText21", "StaticText22",
                                 "StaticText23"};
    const char* const headTexts[] = {"Product", "Description", "Cost", "Quantity", "Total"};
    e.push_back({Kind::Box, {}, {}, {5, top - 4, 372, 250}});
    for (int c = 0; c < 5; ++c)
        e.push_back({Kind::Static, heads[c], headTexts[c], {colX[c], top, colW[c], 18}});
    e.push_back({Kind::Rule, {}, {}, {5, top + 20, 372, 1}});
    for (int c = 1; c < 5; ++c)
        e.push_back({Kind::Rule, {}, {}, {colX[c] - 4, top - 4, 1, 196}});
    // The control numbers of the two products follow no regular step, so they are listed one by
    // one. Index k in each of the four arrays belongs to the same option row.
    const struct Product {
        const char* canvas;
        int desc;
        int names[4];
        int costs[4];
        // The fourth popup of the first product is the separately named "PopupMenu8", so the
        // second product continues the array at 3 instead of 4.
        QString popups[4];
        int totals[4];
    } products[] = {
        {"Canvas8",
         16,
         {7, 8, 11, 14},
         {6, 9, 12, 15},
         {member("PopupMenux", 0), member("PopupMenux", 1), member("PopupMenux", 2), "PopupMenu8"},
         {5, 10, 13, 17}},
        {"Canvas9",
         27,
         {18, 21, 24, 28},
         {19, 22, 25, 29},
         {member("PopupMenux", 3), member("PopupMenux", 4), member("PopupMenux", 5),
          member("PopupMenux", 6)},
         {20, 23, 26, 30}},
    };
    for (int p = 0; p < 2; ++p) {
        const Product& product = products[p];
        // With top at 126, the two products start at 152 and 238.
        const int y = top + 26 + p * 86;
        e.push_back({Kind::Canvas, product.canvas, {}, {colX[0] + 4, y, 56, 48}});
        e.push_back({Kind::Static,
                     member("StaticTextx", product.desc),
                     "Desc 1",
                     {colX[0], y + 52, colW[0], 16}});
        // Four option rows of 20 pixels stand beside the product's picture. For the first product
        // they start at 152, 172, 192 and 212; the last is 16 high and ends where the closing rule
        // is drawn, at 152 + 76 = 228.
        for (int k = 0; k < 4; ++k) {
            const int row = y + k * 20;
            const QString n = QString::number(k + 1);
            e.push_back({Kind::Static,
                         member("StaticTextx", product.names[k]),
                         QStringLiteral("Option ") + n,
                         {colX[1], row, colW[1], 16}});
            e.push_back({Kind::Centred,
                         member("StaticTextx", product.costs[k]),
                         QStringLiteral("$") + n,
                         {colX[2], row, colW[2], 16}});
            e.push_back({Kind::Popup, product.popups[k], {}, {colX[3], row - 1, colW[3] - 6, 18}});
            e.push_back({Kind::Static,
                         member("StaticTextx", product.totals[k]),
                         "$0.00",
                         {colX[4], row, colW[4], 16}});
        }
        e.push_back({Kind::Rule, {}, {}, {5, y + 76, 372, 1}});
    }
    // This is 326, below the second product's closing rule at 314. The two total lines at 326 and
    // 346 still lie inside the box, which ends before 372, while the buttons at 380 stand beneath
    // it.
    const int totals = top + 200;
    e.push_back({Kind::Static, "StaticText53", "Sales Tax:", {colX[3] - 40, totals, 104, 16}});
    e.push_back({Kind::Static, member("StaticTextx", 31), "$0.00", {colX[4], totals, 60, 16}});
    e.push_back(
        {Kind::Static, "StaticText52", "Total Cost:", {colX[3] - 40, totals + 20, 104, 16}});
    e.push_back({Kind::Static, member("StaticTextx", 32), "$0.00", {colX[4], totals + 20, 60, 16}});
    e.push_back({Kind::Button, "PushButton6", "View Cart", {20, totals + 54, 110, 22}});
    e.push_back({Kind::Button, "PushButton7", "Checkout", {250, totals + 54, 110, 22}});
    return e;
}

std::vector<Element> albumPage() {
    std::vector<Element> e;
    const char* const nav[] = {"PushButton1", "PushButton2", "PushButton3", "PushButton4"};
    const char* const navTexts[] = {"View Event", "Order Page", "View Cart", "Checkout"};
    // A step of 92 for 88 pixel buttons leaves a gap of 4, and the fourth button ends at 10 + 3 *
    // 92 + 88 = 374.
    for (int i = 0; i < 4; ++i)
        e.push_back({Kind::Button, nav[i], navTexts[i], {10 + i * 92, kMockTop, 88, 22}});
    const char* const canvases[] = {"Canvas4", "Canvas5", "Canvas6", "Canvas7"};
    for (int i = 0; i < 4; ++i) {
        // The index fills a grid of two by two, row by row: i = 2 gives the left column (x = 40)
        // and, through i / 2 = 1, the second row (y = 98 + 40 + 130 = 268).
        const int x = i % 2 == 0 ? 40 : 220;
        const int y = kMockTop + 40 + (i / 2) * 130;
        e.push_back({Kind::Box, {}, {}, {x - 10, y - 6, 140, 124}});
        e.push_back({Kind::Canvas, canvases[i], {}, {x, y, 120, 86}});
        // These take members 33 to 36, the last numbers given out by hand. A further caption here
        // would collide with the counter that starts at 37.
        e.push_back({Kind::Centred,
                     member("StaticTextx", 33 + i),
                     "Short Description",
                     {x - 5, y + 92, 130, 18}});
    }
    return e;
}

// The names of the elements of one cart mock-up that follow captions.
struct CartNames {
    // Needs one name for each column that cartPage lays out: six when the cart can be edited, five
    // at checkout. Entries are fetched with at(), which requires a valid index.
    QStringList heads; // five column titles, then the delete column's (if any)
    // This list and the next hold one button name for each sample row, so three. They may be empty
    // for the checkout page, which never reads them.
    QStringList change;
    QStringList remove;
    // An empty emptyCart leaves that button out of the page.
    QString tax, ship, shipText, total, emptyCart, back, forward, forwardText;
};

// The sample cart the last three pages show.
struct SampleRow {
    const char* id;
    const char* desc;
    const char* cost;
    const char* quantity;
    const char* total;
};
constexpr SampleRow kSampleCart[] = {
    {"ID 1", "Desc 1", "$4", "4", "$16.00"},
    {"ID 2", "Desc 1", "$4", "3", "$12.00"},
    {"ID 3", "Desc 1", "$4", "2", "$8.00"},
};
// Sales tax, shipping and total, in the order of the total lines. They agree with the sample rows:
// 16 + 12 + 8 = 36, plus 2 tax and 10 shipping, gives 48.
constexpr const char* kSampleTotals[] = {"$2.00", "$10.00", "$48.00"};

// Numbers the unnamed members of the pages' control arrays.
struct ArrayCounters {
    int staticText = 37; // 0 to 36 are named by the first three pages
    // The cart page takes 0 to 2 and the shipping page 3 to 5; the checkout page has no edit
    // fields.
    int edit = 0;
};

// Lays out the cart, shipping and checkout mock-ups from one set of rules. With checkout set,
// quantities are plain text, the delete column is gone and a note stands above the table.
// shippingBand is the number of extra pixels kept free between the total lines and the buttons.
// The counters are advanced in place, so the pages have to be built in a fixed order to keep their
// names.
std::vector<Element> cartPage(const CartNames& n, bool checkout, int shippingBand,
                              ArrayCounters& count) {
    std::vector<Element> e;
    const bool editable = !checkout;
    // Column places: product, description, cost, quantity, total, delete.
    const std::vector<int> colX = editable ? std::vector<int>{10, 62, 138, 174, 272, 326}
                                           : std::vector<int>{10, 74, 170, 226, 292};
    // Must have as many entries as colX, since both are read with the same column index.
    const std::vector<int> colW =
        editable ? std::vector<int>{50, 74, 34, 96, 52, 50} : std::vector<int>{62, 94, 54, 64, 82};
    const int right = 377;
    int top = kMockTop;
    if (checkout) {
        e.push_back({Kind::Static, "StaticText131", {}, {10, kMockTop, 365, 54}});
        // Everything below is derived from top, so the note pushes the whole table down: top
        // becomes 160 instead of 98.
        top += 62;
    }
    // Each call uses up the next StaticTextx number, so the order of the calls decides the names.
    // An editable page makes four calls a row and three for the totals, 15 in all; the checkout
    // page makes 18 because its quantities are texts too.
    const auto text = [&](const QString& t, QRect r, Kind kind = Kind::Static) {
        e.push_back({kind, member("StaticTextx", count.staticText++), t, r});
    };
    const int columns = int(colX.size());
    const int rowH = 24;
    const int rowsTop = top + 22;
    const int totalsTop = rowsTop + 3 * rowH;
    // For the cart page: top 98, rows from 120, totals from 120 + 72 = 192, and the band ends at
    // 192 + 60 + 0 = 252. The shipping page adds its 50 pixels and gets 302.
    const int bandBottom = totalsTop + 3 * 20 + shippingBand;
    // The 40 pixels past the band hold the buttons. On the cart page the box is 252 + 40 - 94 =
    // 198 high, ending before 292, and the buttons cover 262 to 283.
    e.push_back({Kind::Box, {}, {}, {5, top - 4, right - 5, bandBottom + 40 - (top - 4)}});
    for (int c = 0; c < columns; ++c)
        e.push_back({Kind::Static, n.heads.at(c), {}, {colX[c], top, colW[c], 18}});
    e.push_back({Kind::Rule, {}, {}, {5, top + 18, right - 5, 1}});
    for (int r = 0; r < 3; ++r) {
        const SampleRow& row = kSampleCart[r];
        const int y = rowsTop + r * rowH;
        text(row.id, {colX[0], y + 3, colW[0], 16});
        text(row.desc, {colX[1], y + 3, colW[1], 16});
        text(row.cost, {colX[2], y + 3, colW[2], 16});
        // The quantity column holds a field and its button side by side: the field covers 174 to
        // 203 and the button 208 to 267, just short of the separator at 269.
        if (editable) {
            e.push_back({Kind::Edit,
                         member("EditFieldx", count.edit++),
                         row.quantity,
                         {colX[3], y + 1, 30, 20}});
            e.push_back({Kind::Button, n.change.at(r), "Change", {colX[3] + 34, y, 60, 22}});
        } else {
            text(row.quantity, {colX[3], y + 3, colW[3], 16});
        }
        text(row.total, {colX[4], y + 3, colW[4], 16});
        if (editable)
            e.push_back({Kind::Button, n.remove.at(r), "Delete", {colX[5], y, 48, 22}});
        e.push_back({Kind::Rule, {}, {}, {5, y + rowH - 1, right - 5, 1}});
    }
    for (int c = 1; c < columns; ++c) {
        // The separator before the totals' column runs on beside the total lines.
        const int bottom = c == 4 ? totalsTop + 60 : totalsTop;
        e.push_back({Kind::Rule, {}, {}, {colX[c] - 3, top - 4, 1, bottom - (top - 4)}});
    }
    const QString labels[] = {n.tax, n.ship, n.total};
    const QString labelTexts[] = {"Sales Tax:", n.shipText, "Total Cost:"};
    for (int t = 0; t < 3; ++t) {
        const int y = totalsTop + t * 20;
        // The labels start 104 pixels left of the totals column and are 98 wide, so they end
        // before its separator. On the cart page that is 168 to 265, with the separator at 269.
        e.push_back({Kind::Static, labels[t], labelTexts[t], {colX[4] - 104, y + 2, 98, 16}});
        text(kSampleTotals[t], {colX[4], y + 2, colW[4], 16});
        e.push_back({Kind::Rule, {}, {}, {colX[4] - 104, y + 19, right - (colX[4] - 104), 1}});
    }
    if (!n.emptyCart.isEmpty())
        e.push_back({Kind::Button, n.emptyCart, "Empty Cart", {14, totalsTop + 18, 90, 22}});
    if (shippingBand > 0)
        e.push_back({Kind::Rule, {}, {}, {5, bandBottom, right - 5, 1}});
    const int buttons = bandBottom + 10;
    e.push_back({Kind::Button, n.back, "Return to Index", {14, buttons, 120, 22}});
    e.push_back({Kind::Button, n.forward, n.forwardText, {right - 124, buttons, 116, 22}});
    return e;
}

std::vector<Page> pages() {
    // One set of counters serves the last three pages. Built in the order below, the cart page
    // takes text members 37 to 51, shipping 52 to 66 and checkout 67 to 84.
    ArrayCounters count;
    std::vector<Page> all = {
        {"Index Page", 4,
         "The index page shows all of the rolls that are loaded. Each roll has an album link and "
         "an order page link.",
         member("StaticTextx", 0), indexPage()},
        {"Order Page", 5, "The order page shows all of the products with thier options.",
         "StaticText16", orderPage()},
        {"Album Pages", 9,
         "The album page shows thumbnails for 30 products at a time. Each individual image links "
         "to that products individual page.",
         "StaticText11", albumPage()},
    };
    const CartNames cart = {{"StaticText55", "StaticText56", "StaticText57", "StaticText58",
                             "StaticText59", "DeleteTitleText"},
                            {"PushButton9", "PushButton10", "PushButton11"},
                            {"PushButton13", "PushButton14", "PushButton15"},
                            "StaticText63",
                            "StaticText130",
                            "Shipping",
                            "StaticText62",
                            "PushButton26",
                            "PushButton23",
                            "PushButton8",
                            "Checkout"};
    const CartNames shipping = {{"StaticText103", "StaticText104", "StaticText105", "StaticText106",
                                 "StaticText107", "StaticText124"},
                                {"PushButton17", "PushButton18", "PushButton19"},
                                {"PushButton20", "PushButton21", "PushButton22"},
                                "StaticText111",
                                "StaticText110",
                                "Shipping :",
                                "StaticText126",
                                "PushButton27",
                                "PushButton24",
                                "PushButton16",
                                "Checkout"};
    const CartNames checkout = {
        {"StaticText77", "StaticText78", "StaticText79", "StaticText80", "StaticText81"},
        {},
        {},
        "StaticText85",
        "StaticText84",
        "Shipping",
        "StaticText128",
        {},
        "PushButton25",
        "PushButton12",
        "Submit"};
    all.push_back({"View Cart Page", 8,
                   "The view cart page shows all of the selected options, allows the user to "
                   "change quantities, remove products, and to empty their shopping cart.",
                   "StaticText54", cartPage(cart, false, 0, count)});
    all.push_back({"Shipping Page", 7,
                   "The shipping page shows all of the selected options, allows the user to "
                   "change quantities, remove products, and to empty their shopping cart. It "
                   "also allows the user to be able to select their shipping type.",
                   "StaticText102", cartPage(shipping, false, 50, count)});
    all.push_back({"Checkout Page", 6,
                   "The Checkout page is where the user sees the final order and enters his/her "
                   "information (billing, shipping, payment).",
                   "StaticText76", cartPage(checkout, true, 0, count)});
    return all;
}

// The design texts of the column heads, which the tables above leave to
// the captions they follow.
QString headText(const QString& name) {
    static const QStringList heads = {"Product", "Description", "Cost", "Quantity", "Total"};
    static const QStringList names[] = {
        {"StaticText55", "StaticText56", "StaticText57", "StaticText58", "StaticText59"},
        {"StaticText103", "StaticText104", "StaticText105", "StaticText106", "StaticText107"},
        {"StaticText77", "StaticText78", "StaticText79", "StaticText80", "StaticText81"}};
    for (const QStringList& page : names) {
        // The position within a page's list picks the text: "StaticText105" is at index 2 of the
        // second list, so it shows "Cost". A name that is not in the list gives -1 and the search
        // goes on.
        if (const qsizetype i = page.indexOf(name); i >= 0)
            return heads.at(i);
    }
    if (name == QLatin1String("DeleteTitleText") || name == QLatin1String("StaticText124"))
        return QStringLiteral("Delete");
    // Reached for other elements without a design text, such as canvases, popups and the checkout
    // note, which stay empty.
    return {};
}

// Creates the widget for one element as a child of the page and returns it, or returns null for
// Box and Rule, which consist of separate line frames. lineIndex is advanced for every line made,
// so the caller has to pass the same variable for all pages to keep the line names distinct.
QWidget* make(const Element& element, QWidget* page, int& lineIndex) {
    QWidget* widget = nullptr;
    QString name = element.name;
    const QString text = element.text.isEmpty() ? headText(name) : element.text;
    switch (element.kind) {
    case Kind::Static:
    case Kind::Centred:
    case Kind::Link: {
        auto* label = new QLabel(text, page);
        // Labels later show whatever is typed into a caption field. Plain text keeps input such as
        // "<b>" literal, where the default format would try to detect rich text.
        label->setTextFormat(Qt::PlainText);
        // Has to come before the alignment, which reads the wrap setting back to choose between
        // top and centre.
        label->setWordWrap(name == QLatin1String("StaticText131"));
        label->setAlignment((element.kind == Kind::Centred ? Qt::AlignHCenter : Qt::AlignLeft) |
                            (label->wordWrap() ? Qt::AlignTop : Qt::AlignVCenter));
        if (element.kind == Kind::Link) {
            QFont font = label->font();
            font.setUnderline(true);
            label->setFont(font);
            label->setStyleSheet(QStringLiteral("color: #7F00FF;"));
        }
        widget = label;
        break;
    }
    case Kind::Button:
        widget = new QPushButton(text, page);
        // In a dialog, push buttons are auto-default and could be pressed by the Enter key; these
        // are only pictures of buttons.
        static_cast<QPushButton*>(widget)->setAutoDefault(false);
        break;
    case Kind::Canvas:
    case Kind::Logo: {
        auto* canvas = new QLabel(page);
        if (element.kind == Kind::Logo) {
            canvas->setPixmap(QPixmap::fromImage(site::pages::builtInLogo()));
        } else {
            canvas->setFrameShape(QFrame::Box);
            canvas->setStyleSheet(QStringLiteral("background: #E4E4E4; color: #A0A0A0;"));
        }
        widget = canvas;
        break;
    }
    case Kind::Popup:
        widget = new QComboBox(page);
        break;
    case Kind::Edit:
        widget = new QLineEdit(text, page);
        break;
    case Kind::Box:
    case Kind::Rule: {
        // QRect's right() and bottom() are the last pixels inside, so the four lines stay within
        // the rectangle: a left of 20 and a width of 170 put the right line at 189.
        const QRect r = element.rect;
        const QRect lines[4] = {{r.left(), r.top(), r.width(), 1},
                                {r.left(), r.bottom(), r.width(), 1},
                                {r.left(), r.top(), 1, r.height()},
                                {r.right(), r.top(), 1, r.height()}};
        // A Box uses up four line numbers and a Rule one. The two boxes of the index page take
        // Linex(0) to Linex(7), so the order page starts at 8.
        const int count = element.kind == Kind::Box ? 4 : 1;
        for (int i = 0; i < count; ++i) {
            auto* line = new QFrame(page);
            line->setObjectName(member("Linex", lineIndex++));
            line->setStyleSheet(QStringLiteral("background: black;"));
            line->setGeometry(element.kind == Kind::Box ? lines[i] : r);
        }
        return nullptr;
    }
    }
    widget->setObjectName(name);
    widget->setGeometry(element.rect);
    return widget;
}

} // namespace

void buildPreviewPages(QStackedWidget& panel) {
    // Declared outside the loop so that line numbers run on from page to page.
    int lineIndex = 0;
    for (const Page& page : pages()) {
        auto* widget = new QWidget(&panel);
        auto* explanation = new QLabel(page.explanation, widget);
        explanation->setObjectName(page.explanationName);
        explanation->setWordWrap(true);
        explanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // The geometry is computed once from the panel's current size and no layout adjusts it
        // later, so the panel must have its final size before this function is called.
        explanation->setGeometry(0, 0, panel.width(), 66);
        auto* box = new QGroupBox(page.heading, widget);
        box->setObjectName(member("GroupBoxx", page.headingIndex));
        box->setGeometry(0, 70, panel.width(), panel.height() - 72);
        for (const Element& element : page.elements)
            make(element, widget, lineIndex);
        // The box and the elements are siblings, so stacking decides which is on top; lowering the
        // box keeps it beneath everything placed over it.
        box->lower();
        panel.addWidget(widget);
    }
    panel.setCurrentIndex(0);
}

// Looks the elements up once and connects the field's change signal to them. Nothing is copied at
// this moment: they keep their current text until the field next changes, so a stored caption
// shows if it is put into the field after this call.
void followCaption(QWidget& window, QWidget& field, const QStringList& elements) {
    QList<QWidget*> shown;
    for (const QString& name : elements)
        shown.append(window.findChild<QWidget*>(name));
    // The list is captured by value because the connection outlives this call. The widgets
    // themselves must live as long as the window. A name that was not found left a null entry,
    // which both casts turn into null, so it is skipped.
    const auto update = [shown](const QString& text) {
        for (QWidget* element : shown) {
            if (auto* button = qobject_cast<QPushButton*>(element))
                button->setText(text);
            else if (auto* label = qobject_cast<QLabel*>(element))
                label->setText(text);
        }
    };
    if (auto* line = qobject_cast<QLineEdit*>(&field)) {
        // The window is the context object, so the connection ends when it is destroyed.
        QObject::connect(line, &QLineEdit::textChanged, &window, update);
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(&field)) {
        // This signal carries no text, unlike the one of a line edit, so the content is read from
        // the field each time.
        QObject::connect(area, &QPlainTextEdit::textChanged, &window,
                         [area, update] { update(area->toPlainText()); });
    }
}

} // namespace merxly::ui::texts
