/*
 * Lays out 25 caption fields on the left and six mock-up pages on the right, with radio buttons
 * choosing the page shown. buildFields() turns the kGroups table into 23 fields, adds two by hand,
 * and collects bindings, help texts and follower lists on the way. The constructor then builds the
 * mock-ups, connects them to the fields and loads the settings, so that loaded captions reach the
 * mock-ups as ordinary changes. Typing alters the controls only, until save() writes all captions
 * through bindings_.
 */
#include "ui/texts/win_text.h"

#include "settings/keys/cart.h"
#include "settings/keys/checkout/address_blocks.h"
#include "settings/keys/money/sales.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "ui/texts/caption_preview.h"
#include "ui/texts/text_window_parts.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/edit_fields.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

namespace merxly::ui::texts {
namespace {

using widgets::placeAt;
namespace p = keys::prefs;
namespace bind = widgets::bind;

// A caption field: its name, the design text it holds until the settings
// fill it, its setting, and what the help line says while the pointer is
// over it (nothing when null).
struct CaptionField {
    const char* name;
    // Read as Latin-1, like the names and help texts of the table, so other characters cannot be
    // written here directly.
    const char* designText;
    settings::Key<QString> key;
    const char* help = nullptr;
    // The mock-up elements that show its text as it is typed.
    QStringList followers = {};
};

// A group of caption fields: its caption and its fields, in the form's
// order (row by row, left to right).
struct FieldGroup {
    const char* caption;
    // Used as a divisor when rows and widths are worked out, so it must be at least 1.
    int perRow;
    std::vector<CaptionField> fields;
};

// The order of the entries decides both the place on the form and the order of the bindings,
// whatever number a name carries: ftitle6field is the fourth of its group and so ends the first
// row of four. A new caption needs just an entry here, but one that starts another row moves
// everything beneath it down by 28.
const FieldGroup kGroups[] = {
    {"Order Page",
     1,
     {{"TextIndexClickField", "Click on images to view full size image.", p::TextindexClick,
       "This tag is on the index page and is only needed if images are used"}}},
    {"Product Titles",
     4,
     {{"ftitle1field",
       "Product",
       p::title1field,
       nullptr,
       {"StaticText19", "StaticText55", "StaticText103", "StaticText77"}},
      {"ftitle2field",
       "Description",
       p::title2field,
       nullptr,
       {"StaticText20", "StaticText56", "StaticText104", "StaticText78"}},
      {"ftitle3field",
       "Cost",
       p::title3field,
       nullptr,
       {"StaticText21", "StaticText57", "StaticText105", "StaticText79"}},
      {"ftitle6field", "Shipping Cost", p::title6field},
      {"ftitle4field",
       "Quantity",
       p::title4field,
       nullptr,
       {"StaticText22", "StaticText58", "StaticText106", "StaticText80"}},
      {"ftitle5field",
       "Total Cost",
       p::title5field,
       nullptr,
       {"StaticText23", "StaticText59", "StaticText107", "StaticText81"}},
      {"DeleteTitleField",
       "Delete",
       keys::ShoppingcartBackend::DeleteTitle,
       nullptr,
       {"DeleteTitleText", "StaticText124"}}}},
    {"Common",
     4,
     {{"TextPreviousField", "Previous", p::TextPrevious},
      {"TextNextField", "Next", p::TextNext},
      {"TextSalesTaxField",
       "Sales Tax",
       p::SalesTitle,
       nullptr,
       {"StaticText53", "StaticText63", "StaticText111", "StaticText85"}},
      {"TextShipTotalField",
       "Shipping Total:",
       p::TextShipTotal,
       "This is the shipping total",
       {"StaticText84", "StaticText110", "StaticText130"}},
      {"TextTotalField",
       "Total Cost",
       p::TextTotal,
       "This is the total cost of the item (including shipping and tax)",
       {"StaticText52", "StaticText62", "StaticText126", "StaticText128"}},
      {"TextViewCartField",
       "View Cart",
       p::TextViewCart,
       "This is the tag that is the link to the view cart page",
       {"PushButton6", "PushButton3"}},
      {"TextViewIndexField",
       "View order page",
       p::TextViewIndex,
       "The is the tag for the link back to the index page",
       {"PushButton2", "PushButton23", "PushButton24", "PushButton25", "StaticText6",
        "StaticText10"}},
      {"TextCheckoutField",
       "Proceed to Checkout",
       p::TextCheckout,
       "This is the tag for the links to the checkout page",
       {"PushButton7", "PushButton4", "PushButton8", "PushButton16"}},
      {"TextViewAlbumField",
       "View Album",
       p::TextAlbumLink,
       nullptr,
       {"StaticText5", "StaticText9"}},
      {"TextViewEventField",
       "View Event",
       p::TextEventLink,
       nullptr,
       {"PushButton5", "PushButton1"}}}},
    {"Cart Buttons",
     3,
     {{"TextCartChangefield",
       "Change",
       p::textcartChange,
       nullptr,
       {"PushButton9", "PushButton10", "PushButton11", "PushButton17", "PushButton18",
        "PushButton19"}},
      {"textcartdeletefield",
       "Delete",
       p::textcartdelete,
       nullptr,
       {"PushButton13", "PushButton14", "PushButton15", "PushButton20", "PushButton21",
        "PushButton22"}},
      {"textcartemptycartfield",
       "Empty Cart",
       p::textcartemptycart,
       nullptr,
       {"PushButton27", "PushButton26"}},
      {"textcartAddtocartfield", "Add to Cart", p::textcartAddtocart},
      {"textcartsubmitfield", "Submit", p::textcartsubmit, nullptr, {"PushButton12"}}}},
};

constexpr int kLeft = 10;
constexpr int kGroupWidth = 375;

} // namespace

// The window flags ask for a title and a minimize button but no close button, so the visible ways
// out are Cancel and Save. The order of the steps matters: the fields come first because they fill
// followers_, then the mock-up pages, then the links between the two, and the loading of the
// settings after that.
WinText::WinText(settings::Settings& settings, const QWidget* projectWindow, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint |
                          Qt::WindowMinimizeButtonHint),
      settings_(settings) {
    setObjectName(QStringLiteral("WinText"));
    setWindowTitle(QStringLiteral("Configure HTML  Text"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(790, 536);

    buildFields();

    const char* const pagesNames[] = {"Index",     "Order",    "Album",
                                      "View Cart", "Shipping", "Checkout"};
    // The widths add up to 388, the width of the page panel below, so the row of buttons starts
    // and ends level with it.
    const int radioWidths[] = {54, 58, 60, 76, 70, 70};
    radioSelect_ = new QButtonGroup(this);
    // The step adds the width of the current button before i moves on, which gives the left edges
    // 396, 450, 508, 568, 644 and 714.
    for (int i = 0, x = 396; i < 6; x += radioWidths[i++]) {
        auto* radio = placeAt(new QRadioButton(QString::fromLatin1(pagesNames[i]), this),
                              QStringLiteral("RadioSelect(%1)").arg(i), {x, 6, radioWidths[i], 20});
        radio->setFont(widgets::layoutFont({}, 11));
        // The id doubles as the index of the page in pagePanel_, so the names above must keep the
        // order in which the mock-up pages are added.
        radioSelect_->addButton(radio, i);
    }
    // Checking by code does not emit idClicked, so this only marks the first button and switches
    // no page.
    radioSelect_->button(0)->setChecked(true);
    pagePanel_ =
        placeAt(new QStackedWidget(this), QStringLiteral("PagePanel1"), {396, 32, 388, 498});
    // The followers are given as element names, so the elements must be there before
    // followCaption() is called with them below.
    buildPreviewPages(*pagePanel_);
    connect(radioSelect_, &QButtonGroup::idClicked, this, [this] {
        for (int i = 0; i < 6; ++i) {
            if (radioSelect_->button(i)->isChecked()) {
                pagePanel_->setCurrentIndex(i);
                return;
            }
        }
    });

    // The fields hold their design texts before the mock-ups follow them;
    // the filling below is the first change they follow.
    for (const auto& [field, elements] : followers_)
        followCaption(*this, *field, elements);
    placeOverProjectWindow(*this, projectWindow, false);
    bindings_->loadAll(settings_);
    edits_ = new widgets::EditGuard(*this);
}

// Fields and group boxes are all children of the window itself, so every position is in window
// coordinates, with top running down the left column. The groups start at 28, 86, 172 and 286, the
// description follows at 374 and the comments field at 442. Bindings are gathered in a list first,
// because bindings_ is created in one go at the end.
void WinText::buildFields() {
    placeAt(new QLabel(QStringLiteral("Enter the caption that you wish to show up on your dEder"),
                       this),
            QStringLiteral("StaticText1"), {kLeft, 6, kGroupWidth, 18});
    QList<widgets::SettingBinding> rows;
    QList<std::pair<QWidget*, QString>> help;
    int top = 28;
    for (int g = 0; g < int(std::size(kGroups)); ++g) {
        const FieldGroup& group = kGroups[g];
        // Rounds up, so that a partly filled last row counts: seven fields at four per row give (7
        // + 3) / 4 = 2 rows, and a box height of 26 + 2 * 28 = 82.
        const int rowCount = (int(group.fields.size()) + group.perRow - 1) / group.perRow;
        const int height = 26 + rowCount * 28;
        auto* box =
            placeAt(new QGroupBox(QString::fromLatin1(group.caption), this),
                    QStringLiteral("GroupBoxx(%1)").arg(g), {kLeft, top, kGroupWidth, height});
        // The box is a sibling of its fields, not their parent, so it has to lie beneath them or
        // it would cover them and take their mouse events.
        box->lower();
        // Takes 8 off each side and 6 for each gap between columns, then shares out the rest: four
        // per row gives (375 - 16 - 18) / 4 = 85, and three per row gives 115.
        const int width = (kGroupWidth - 16 - (group.perRow - 1) * 6) / group.perRow;
        for (int i = 0; i < int(group.fields.size()); ++i) {
            const CaptionField& caption = group.fields.at(i);
            auto* field =
                placeAt(new widgets::EditSelectAllField(this), QString::fromLatin1(caption.name),
                        {kLeft + 8 + (i % group.perRow) * (width + 6),
                         top + 22 + (i / group.perRow) * 28, width, 22});
            field->setText(QString::fromLatin1(caption.designText));
            rows.append(bind::text(field, caption.key));
            if (caption.help)
                help.append({field, QString::fromLatin1(caption.help)});
            // Captions without a mock-up element, such as ftitle6field, get no entry and are
            // simply not followed.
            if (!caption.followers.isEmpty())
                followers_.append({field, caption.followers});
        }
        top += height + 4;
    }
    auto* description =
        placeAt(new widgets::EditSelectAllArea(this), QStringLiteral("TextCheckOutDescField"),
                {kLeft, top + 2, kGroupWidth, 64});
    // This text ends in a line break and needs several lines, hence an area and not a single-line
    // field like the others; it is therefore built outside the table.
    description->setPlainText(QStringLiteral(
        "The items you selected are displayed below. If you are happy with this selection then "
        "please enter your personal details and submit the form below. If you wish to make "
        "changes then go back to the Order Form enter new values.\n"));
    rows.append(bind::text(description, p::TextCheckOutDesc));
    followers_.append({description, {QStringLiteral("StaticText131")}});
    help.append(
        {description, QStringLiteral("This is the comment at the top of the checkout page")});
    top += 70;
    auto* comments = placeAt(new widgets::EditSelectAllField(this),
                             QStringLiteral("TextCommentsField"), {kLeft, top, kGroupWidth, 22});
    comments->setText(QStringLiteral("Please Enter any comments about this site below"));
    rows.append(bind::text(comments, p::TextComments));
    help.append({comments, QStringLiteral("This is the tag for any comments and will be found on "
                                          "the comments field")});
    top += 28;
    // This opening hint stays until the pointer first enters a control with a help text; after
    // that the strip is empty between controls.
    auto* msgText = placeAt(new QLabel(QStringLiteral("Move the mouse over any text for a "
                                                      "description"),
                                       this),
                            QStringLiteral("MsgText"), {kLeft, top, kGroupWidth, 34});
    msgText->setWordWrap(true);
    msgText->setTextFormat(Qt::PlainText);
    msgText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont small = widgets::scaledFont(msgText->font(), 0.85);
    msgText->setFont(small);
    auto* cancel = placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                           QStringLiteral("CancelButton1"), {kLeft, 500, 90, 26});
    auto* saveButton =
        placeAt(new QPushButton(QStringLiteral("Save"), this), QStringLiteral("SaveButton1"),
                {kLeft + kGroupWidth - 90, 500, 90, 26});
    saveButton->setDefault(true);
    // Keeps Enter from pressing Cancel as a default button.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, [this] { edits_->cancel(); });
    connect(saveButton, &QPushButton::clicked, this, &WinText::save);

    help.append({cancel, QStringLiteral("This will cancel any changes to the tags and return you "
                                        "to the main window")});
    help.append({saveButton,
                 QStringLiteral("This will save any changes and return you to the main window")});
    auto* strip = new HelpStrip(*msgText);
    for (const auto& [control, text] : help)
        strip->add(control, text);
    // From here on bindings() may be called; before this the optional is empty and must not be
    // dereferenced.
    bindings_.emplace(*this, rows);
}

void WinText::save() {
    bindings_->saveAll(settings_);
    // The captions are stored before closing, since the window deletes itself on close.
    close();
}

void WinText::keyPressEvent(QKeyEvent* event) {
    // Reached only when the focused control leaves the key unhandled. Other keys go on to the base
    // class.
    if (isDefaultKey(event)) {
        save();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace merxly::ui::texts
