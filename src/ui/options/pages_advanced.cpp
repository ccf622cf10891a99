// The advanced, themes and meta tags pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "platform/user_interaction.h"
#include "settings/keys/application/category.h"
#include "settings/keys/cart.h"
#include "settings/keys/cart_pages.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/email_friend.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/title_colour.h"
#include "ui/widgets/edit_fields.h"

#include <QCheckBox>
#include <QComboBox>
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

// The builders leave pointers in members such as indexFile_, titleSwatch_ and stripeSwatches_, and
// advancedRows() hands those pointers on, so the pages have to be built before that list is made.
// A control wrapped in bound() here has its setting attached on the spot; the controls kept in
// members get theirs from a row in advancedRows() instead. A new control needs one or the other.
void OptionsWindow::buildAdvancedPages() {
    buildAdvancedPage();
    buildThemesPage();
    buildMetaTagsPage();
}

// Page 8 "Advanced".
void OptionsWindow::buildAdvancedPage() {
    // The layout installs itself on the page because the page is its parent, and a Qt widget takes
    // one such layout, so the two helpers below get this one by reference rather than making their
    // own.
    auto* outer = new QVBoxLayout(page(8));
    outer->setSpacing(3);
    outer->addWidget(label({}, QStringLiteral("Advanced lets you specify options that are only "
                                              "needed in specific cases. ")));
    auto* names = new QGridLayout;
    names->addWidget(label({}, QStringLiteral("Index (order) File Name:")), 0, 0);
    // The name and cookie fields are kept in members, not bound here, because their order against
    // the fallback steps matters: advancedRows() places each one explicitly before or after the
    // step that fills in a blank value.
    indexFile_ = field(QStringLiteral("IndexFileField"));
    names->addWidget(indexFile_, 0, 1);
    names->addWidget(label({}, QStringLiteral("Album File Name:")), 0, 2);
    albumFile_ = field(QStringLiteral("albumfilefield"));
    names->addWidget(albumFile_, 0, 3);
    names->addWidget(label({}, QStringLiteral("Cookie Name")), 1, 0);
    cookieName_ = named(new QLineEdit, QStringLiteral("fCookieName"));
    names->addWidget(cookieName_, 1, 1);
    names->addWidget(label({}, QStringLiteral("Cookie Path")), 1, 2);
    cookiePath_ = named(new QLineEdit, QStringLiteral("fCookiePath"));
    names->addWidget(cookiePath_, 1, 3);
    names->addWidget(label({}, QStringLiteral("HTML filename Suffix:")), 2, 0);
    // The order of the list counts: entry 0, ".html", is what the pop-up falls back to when the
    // stored suffix is not among the five.
    indexSuffix_ = popup(QStringLiteral("IndexSuffix"),
                         {QStringLiteral(".html"), QStringLiteral(".htm"), QStringLiteral(".asp"),
                          QStringLiteral(".php"), QStringLiteral(".shtml")});
    // The pop-up takes the stored suffix when it is made; opening the
    // window does not set it again.
    const int stored =
        indexSuffix_->findText(settings_.get(keys::prefs::filesuffix), Qt::MatchFixedString);
    // findText gives -1 when nothing matches, and index -1 would leave the pop-up with no
    // selection, so that case becomes 0. MatchFixedString ignores case: a stored ".PHP" matches
    // ".php" and selects index 3, while ".xhtml" gives -1 and shows ".html".
    indexSuffix_->setCurrentIndex(stored >= 0 ? stored : 0);
    names->addWidget(indexSuffix_, 2, 1);
    names->addWidget(
        label({}, QStringLiteral("This is the extension that will be used on all files."), true), 2,
        2, 1, 2);
    outer->addLayout(names);
    // Both helpers append to the same column, so the order of these calls is the order on the
    // page. The preprocessing rows have to stay last, because they end with a stretch that takes
    // up the remaining height; rows added after it would be pushed to the bottom edge.
    addFinalCheckoutRows(*outer);
    addPreprocessingRows(*outer);
}

// The single final checkout page, posting to it, and clearing the cart after it.
void OptionsWindow::addFinalCheckoutRows(QVBoxLayout& outer) {
    // The column is handed to wrappedCheckBox itself, which is why there is no addWidget around
    // this box as there is for the others. The Enabler value joins the box to its dependants: the
    // label and URL field below are wrapped in enabled() with the same FinalCheckout value.
    bound(enabler(Enabler::FinalCheckout,
                  wrappedCheckBox(
                      &outer, QStringLiteral("fFinalCheckout"),
                      QStringLiteral("Use one final checkout page (this way just the "
                                     "checkout1.html and process.php can be secure pages)"))),
          wb::checkBox(sc::finalCheckout));
    auto* finalRow = new QHBoxLayout;
    finalRow->addSpacing(20);
    finalRow->addWidget(
        enabled(Enabler::FinalCheckout, label(QStringLiteral("StaticTextX(17)"),
                                              QStringLiteral("Full URL for checkout1.html"))));
    finalRow->addWidget(
        bound(enabled(Enabler::FinalCheckout, named(new QLineEdit, QStringLiteral("fFinalURL"))),
              wb::text(sc::finalURL)));
    outer.addLayout(finalRow);
    // This box heads a group of its own, FinalPost. The clear cart box, its explanation and the
    // redirect URL below all carry that value, so a further control that makes sense only when
    // posting belongs in the same group.
    outer.addWidget(
        bound(enabler(Enabler::FinalPost,
                      checkBox(QStringLiteral("fFinalCheckoutPost"),
                               QStringLiteral("Post from Checkout.html to Checkout1.php (rather "
                                              "than passing the cookie) *requires php"))),
              wb::checkBox(sc::FinalCheckoutPost)));
    auto* clearRow = new QHBoxLayout;
    clearRow->addSpacing(20);
    // A QCheckBox does not wrap its caption, so the box is made without text and the long
    // explanation stands in a label beside it. Stretch 0 here and 1 on the label give the label
    // the spare width, and the top alignment keeps the box level with the label's first line.
    clearRow->addWidget(
        bound(enabled(Enabler::FinalPost, checkBox(QStringLiteral("fFinalClearCart"), {})),
              wb::checkBox(sc::FinalClearCart)),
        0, Qt::AlignTop);
    clearRow->addWidget(
        enabled(
            Enabler::FinalPost,
            label(QStringLiteral("StaticTextX(0)"),
                  QStringLiteral("Create ClearCart.php page to clear cookie on orginal domain. You "
                                 "also need to specify a redirect URL. The ClearCart.php will "
                                 "clear the cart then redirect to the redirect URL."),
                  true)),
        1);
    outer.addLayout(clearRow);
    auto* clearUrlRow = new QHBoxLayout;
    clearUrlRow->addSpacing(20);
    clearUrlRow->addWidget(
        enabled(Enabler::FinalPost,
                label(QStringLiteral("StaticText3"), QStringLiteral("URL for ClearCart.php"))));
    // The wrappers nest from the inside out: the field is made and named, joined to its group,
    // then tied to its setting. Each hands the widget back, so the whole chain can be passed
    // straight to addWidget.
    clearUrlRow->addWidget(bound(
        enabled(Enabler::FinalPost, named(new QLineEdit, QStringLiteral("fFinalClearCartURL"))),
        wb::text(sc::FinalClearCartURL)));
    outer.addLayout(clearUrlRow);
}

// The pre-processing text, the page options and the default folders.
void OptionsWindow::addPreprocessingRows(QVBoxLayout& outer) {
    outer.addWidget(label({},
                          QStringLiteral("The preprocessing text goes before the first HTML "
                                         "code of each page: the place for PHP or ASP code "
                                         "that runs before a page loads, such as a login."),
                          true));
    auto* preRow = new QHBoxLayout;
    preRow->addWidget(launcher(QStringLiteral("fPreProcessbutton"),
                               QStringLiteral("Set Pre-processing Text (such as login)"),
                               QStringLiteral("PreprocessWin")));
    preRow->addWidget(bound(checkBox(QStringLiteral("fPreprocessingNotCart"),
                                     QStringLiteral("No pre-processing on checkout pages")),
                            wb::checkBox(sc::PreprocessingNotCart)));
    preRow->addStretch();
    outer.addLayout(preRow);
    outer.addWidget(bound(checkBox(QStringLiteral("fFinalAlign"),
                                   QStringLiteral("Align final checkout page left for easier "
                                                  "printing")),
                          wb::checkBox(sc::FinalAlignleft)));
    outer.addWidget(bound(checkBox(QStringLiteral("fUseImageasFileName"),
                                   QStringLiteral("Use Image name for individual html file name")),
                          wb::checkBox(sc::UseImageasFileName)));
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(label({}, QStringLiteral("Specify New Default")));
    // The two buttons are held in local pointers because their clicks are connected further down,
    // once the folder chooser they share exists.
    QPushButton* out = button(QStringLiteral("PushButton9"), QStringLiteral("OUT folder location"));
    QPushButton* in = button(QStringLiteral("PushButton8"), QStringLiteral("IN folder location"));
    folderRow->addWidget(out);
    folderRow->addWidget(in);
    folderRow->addStretch();
    outer.addLayout(folderRow);
    outer.addStretch();
    // The default folders change at once; neither Save nor Cancel touches them.
    const auto chooseFolder = [this](const QString& title, settings::Key<QString> key) {
        // The dialog starts from the folder now stored. When the user backs out, the result holds
        // no value and the condition fails, so the old folder stays as it was.
        if (const auto chosen = platform::interaction().chooseFolder(title, settings_.get(key)))
            settings_.set(key, *chosen);
    };
    // The chooser is captured by copy because it is a local that is gone when this method returns,
    // long before a click. It carries the window pointer inside it, and naming the window as the
    // connection's context ends the connection when the window is destroyed.
    connect(in, &QPushButton::clicked, this, [chooseFolder] {
        chooseFolder(QStringLiteral("Select a new IN  folder"), keys::prefs::defaultInFolder);
    });
    connect(out, &QPushButton::clicked, this, [chooseFolder] {
        chooseFolder(QStringLiteral("Select a new OUT folder"), keys::prefs::defaultOutFolder);
    });
}

// Page 9 "Themes".
void OptionsWindow::buildThemesPage() {
    auto* outer = new QVBoxLayout(page(9));
    auto* theme = group(QStringLiteral("GroupBoxX(24)"), QStringLiteral("Theme Options"));
    outer->addWidget(theme);
    outer->addStretch();
    // The grid has four columns. Texts and check boxes span all of them, while the colour pickers
    // use columns 0 to 2 for box, swatch and button, and column 3 stays empty to absorb the spare
    // width.
    auto* grid = new QGridLayout(theme);
    grid->addWidget(label({},
                          QStringLiteral("Theme options set the look of the cart, from the "
                                         "buttons to the background colours of the rows."),
                          true),
                    0, 0, 1, 4);
    grid->addWidget(label({}, QStringLiteral("Configure Buttons")), 1, 0);
    grid->addWidget(launcher(QStringLiteral("PushButton7"), QStringLiteral("Configure"),
                             QStringLiteral("ButtonsWin")),
                    1, 1, Qt::AlignLeft);
    grid->addWidget(
        bound(enabler(Enabler::Stripes, checkBox(QStringLiteral("ThemeStripeBox"),
                                                 QStringLiteral("Pin stripe the quantity line?"))),
              wb::checkBox(sc::ThemeStripe)),
        2, 0, 1, 4);
    auto* stripes = new QHBoxLayout;
    stripes->addSpacing(20);
    // Object names count from 0 and captions from 1, so the first pass makes "StripeText(0)" with
    // the caption "Color 1:". The index also picks the slot in stripeSwatches_ and the matching
    // working colour.
    for (int i = 0; i < 2; ++i) {
        stripes->addWidget(enabled(Enabler::Stripes, label(QStringLiteral("StripeText(%1)").arg(i),
                                                           i == 0 ? QStringLiteral("Color 1:")
                                                                  : QStringLiteral("Color 2:"))));
        auto* swatch = enabled(Enabler::Stripes,
                               new ColourSwatch(QStringLiteral("StripeColorBox(%1)").arg(i)));
        // The swatch is remembered so that the load step in advancedRows() can repaint it from the
        // stored colour.
        stripeSwatches_[i] = swatch;
        stripes->addWidget(swatch);
        // The reference names a member of the window, not a loop variable, so capturing it by
        // reference stays valid after the pass ends and each swatch keeps its own colour.
        QString& working = i == 0 ? stripeColour1_ : stripeColour2_;
        connect(swatch, &ColourSwatch::clicked, this, [this, swatch, &working] {
            // The picker opens on the working colour, so a second click starts from the last pick
            // even if that was not saved yet. A cancelled pick holds no value and changes neither
            // the colour nor the swatch.
            if (const auto chosen = pickColour(QStringLiteral("pick a color"), working)) {
                working = colourText(*chosen);
                swatch->fill(*chosen);
            }
        });
    }
    stripes->addStretch();
    grid->addLayout(stripes, 3, 0, 1, 4);
    // Rows 0 to 3 are placed by hand above. The pickers start at 4 and use one row for each of
    // their three entries, so 7 comes back and the check boxes below take 7, 8 and 9 through
    // row++. Another entry in the picker table moves them down without any change here.
    int row = addRowColourPickers(*grid, 4);
    grid->addWidget(bound(checkBox(QStringLiteral("pDescriptionAlignText"),
                                   QStringLiteral("Show description to right rather than below "
                                                  "image")),
                          wb::checkBox(keys::ShoppingcartFrontEnd::descriptionAlignText)),
                    row++, 0, 1, 4);
    grid->addWidget(bound(checkBox(QStringLiteral("pDescriptionHide"),
                                   QStringLiteral("Don't Show Product Description")),
                          wb::checkBox(sc::DescriptionHide)),
                    row++, 0, 1, 4);
    grid->addWidget(bound(checkBox(QStringLiteral("pshowdescriptionaslink"),
                                   QStringLiteral("Make the product description as link as well as "
                                                  "its image")),
                          wb::checkBox(sc::showdescriptionaslink)),
                    row++, 0, 1, 4);
    grid->setColumnStretch(3, 1);
}

// The title, blank and total row colours from grid row `row` on; returns
// the row after them. The title row colour is written at once; the blank
// and total row colours go to working copies that Save writes.
int OptionsWindow::addRowColourPickers(QGridLayout& grid, int row) {
    // One table entry describes a whole picker row. The fields box, swatch and choose are object
    // names, caption is the visible text, and on is the setting behind the check box.
    struct RowColour {
        const char* box;
        const char* caption;
        const char* swatch;
        const char* choose;
        // Null means there is no working copy: the pick then goes directly to the TitleBG setting.
        // Otherwise it points to the member that holds the colour until Save.
        QString* working;
        // Address of the window's swatch pointer, filled in when the row is built so that
        // advancedRows() can reach the swatch.
        ColourSwatch** shown;
        settings::Key<bool> on;
        Enabler enabling;
    };
    // The order of the entries is the order of the rows in the grid.
    const RowColour rows[] = {
        {"pTitleBGbox", "Title Row Background Color", "TitleBGrect", "TitleBGButton", nullptr,
         &titleSwatch_, pr::TitleBGBox, Enabler::TitleBackground},
        {"pThemeBlankBG", "Blank Row between Products Background Color", "pThemeBlankRect",
         "pThemeBlankButton", &blankColour_, &blankSwatch_, sc::ThemeBlankBG,
         Enabler::BlankBackground},
        {"pThemeTotalBG", "Total Row Background Color", "pThemeTotalRect", "pThemeTotalButton",
         &totalColour_, &totalSwatch_, sc::ThemeTotalBG, Enabler::TotalBackground},
    };
    for (const RowColour& colour : rows) {
        grid.addWidget(bound(enabler(colour.enabling, checkBox(QLatin1String(colour.box),
                                                               QLatin1String(colour.caption))),
                             wb::checkBox(colour.on)),
                       row, 0);
        // The swatch and the button join the same group as the check box of their row, so the
        // three rows are switched independently of one another.
        auto* swatch = enabled(colour.enabling, new ColourSwatch(QLatin1String(colour.swatch)));
        *colour.shown = swatch;
        grid.addWidget(swatch, row, 1);
        QPushButton* choose = enabled(
            colour.enabling, button(QLatin1String(colour.choose), QStringLiteral("Choose")));
        grid.addWidget(choose, row, 2, Qt::AlignLeft);
        // The pointer is copied out of the table entry because the table is a local array: the
        // click handler runs after it is gone and must not refer to colour.
        QString* working = colour.working;
        connect(choose, &QPushButton::clicked, this, [this, swatch, working] {
            // The starting colour is looked up at the click, not when the row is built, so it
            // reflects an earlier pick in either kind of row.
            const QString start = working ? *working : settings_.get(keys::prefs::TitleBG);
            const auto chosen = pickColour(QStringLiteral("pick a color"), start);
            if (!chosen)
                return;
            if (working)
                *working = colourText(*chosen);
            else
                settings_.set(keys::prefs::TitleBG, colourText(*chosen));
            // Reached for both kinds of row, so the swatch shows the new colour at once even where
            // the setting itself waits for Save.
            swatch->fill(*chosen);
        });
        // A click on the swatch is passed on as a click on the button, so both run the same
        // handler. QPushButton::click does nothing on a disabled button, so the swatch cannot open
        // the picker while the button is disabled.
        connect(swatch, &ColourSwatch::clicked, choose, &QPushButton::click);
        ++row;
    }
    return row;
}

// Page 11 "Meta tags".
void OptionsWindow::buildMetaTagsPage() {
    // The controls of this page are all bound as they are built, so it leaves nothing in members
    // and has no entry in advancedRows().
    auto* outer = new QVBoxLayout(page(11));
    auto* meta =
        group(QStringLiteral("GroupBox5"), QStringLiteral("Meta Keywords and Descriptions"));
    outer->addWidget(meta);
    auto* grid = new QGridLayout(meta);
    grid->addWidget(label({},
                          QStringLiteral("Meta Keywords and Descriptions are used by search "
                                         "engines to reference your sites. "),
                          true),
                    0, 0, 1, 2);
    grid->addWidget(label({},
                          QStringLiteral("Meta Keywords\n\nKeywords need to be a comma "
                                         "separated list."),
                          true),
                    1, 0, Qt::AlignTop);
    grid->addWidget(bound(area(QStringLiteral("pKeywordsField")), wb::text(pr::KeywordsField)), 1,
                    1);
    grid->addWidget(label({},
                          QStringLiteral("Meta Description\n\nDescription needs to be in "
                                         "sentence form."),
                          true),
                    2, 0, Qt::AlignTop);
    grid->addWidget(
        bound(area(QStringLiteral("pDescriptionField")), wb::text(pr::DescriptionField)), 2, 1);
    // The text areas take all spare width, while the minimum below keeps the wrapped explanations
    // in column 0 from being squeezed into a narrow strip.
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(0, 150);
    auto* title = group(QStringLiteral("GroupBoxX(15)"), QStringLiteral("Enter a HTML Page Title"));
    outer->addWidget(title);
    auto* titleColumn = new QVBoxLayout(title);
    titleColumn->addWidget(label({},
                                 QStringLiteral("The page title is what the browser shows in "
                                                "its title bar; it should say what your store "
                                                "stands for."),
                                 true));
    titleColumn->addWidget(bound(field(QStringLiteral("ptitleField")), wb::text(pr::titlefield)));
}

// In rows with two numbers, the first gives the place when the window is filled and the second the
// place when it is saved; 0 goes with a step that has no part in that pass. The steps that supply
// defaults depend on these places, so renumbering a field means checking its fallback too.
QList<OptionRow> OptionsWindow::advancedRows() {
    return {
        {bind::hook(this,
                    [this](const settings::Settings& s) {
                        // Only the swatch needs filling. The save callback is empty because the
                        // picker has already written the title colour by then.
                        titleSwatch_->fill(colourFromText(s.get(pr::TitleBG)));
                    },
                    {})},
        // The page names: an empty order page name becomes "index" as soon as
        // the window opens, before its field is filled, and blank names
        // saved take their defaults.
        {16, 0,
         bind::hook(this,
                    [this](const settings::Settings&) {
                        // The callback's own settings argument is const, so the default is written
                        // through settings_. Place 16 comes before the field's 29, so the field
                        // then shows "index" rather than nothing.
                        if (settings_.get(pr::FileIndexName).isEmpty())
                            settings_.set(pr::FileIndexName, QStringLiteral("index"));
                    },
                    {})},
        {29, 28, wb::text(indexFile_, pr::FileIndexName)},
        {29, 28, wb::text(albumFile_, pr::AfileIndexName)},
        {0, 28,
         bind::hook(this, {},
                    [](settings::Settings& s) {
                        // The check reads the settings, not the fields, so it has to run after the
                        // two rows above have written theirs. It shares their place 28 and must
                        // stay below them in the list. Only a truly empty name is replaced; one
                        // made of spaces is kept.
                        if (s.get(pr::FileIndexName).isEmpty())
                            s.set(pr::FileIndexName, QStringLiteral("index"));
                        if (s.get(pr::AfileIndexName).isEmpty())
                            s.set(pr::AfileIndexName, QStringLiteral("album"));
                    })},
        {33, 32, wb::text(cookiePath_, sc::CookiePath)},
        {33, 32, wb::text(cookieName_, sc::CookieName)},
        // The suffix pop-up is not filled on opening (it took the stored
        // suffix when it was made) and the login box changes it.
        {0, 34, wb::itemText(indexSuffix_, pr::filesuffix)},
        {bind::hook(
            this,
            [this](const settings::Settings& s) {
                // Filling resets the working colours as well as the swatches, so picks abandoned
                // in an earlier session of the window do not reach the next Save.
                stripeColour1_ = s.get(sc::ThemeStripeColor1);
                stripeColour2_ = s.get(sc::ThemeStripeColor2);
                stripeSwatches_[0]->fill(colourFromText(stripeColour1_));
                stripeSwatches_[1]->fill(colourFromText(stripeColour2_));
            },
            [this](settings::Settings& s) {
                s.set(sc::ThemeStripeColor1, stripeColour1_);
                s.set(sc::ThemeStripeColor2, stripeColour2_);
            })},
        {bind::hook(
            this,
            [this](const settings::Settings& s) {
                blankColour_ = s.get(sc::ThemeBlankBGColor);
                blankSwatch_->fill(colourFromText(blankColour_));
            },
            [this](settings::Settings& s) { s.set(sc::ThemeBlankBGColor, blankColour_); })},
        {bind::hook(
            this,
            [this](const settings::Settings& s) {
                totalColour_ = s.get(sc::ThemeTotalBGColor);
                totalSwatch_->fill(colourFromText(totalColour_));
            },
            [this](settings::Settings& s) { s.set(sc::ThemeTotalBGColor, totalColour_); })},
        // Blank cookie names and paths fall back to the cart's own, after
        // their fields were saved.
        {0, 52,
         bind::hook(this, {},
                    [](settings::Settings& s) {
                        // Place 52 comes after the 32 of the two cookie fields. The text is
                        // trimmed for the test only: three spaces count as blank and become
                        // "NewMxc2", whereas a name with a space in front is stored unchanged.
                        if (s.get(sc::CookieName).trimmed().isEmpty())
                            s.set(sc::CookieName, QStringLiteral("NewMxc2"));
                        if (s.get(sc::CookiePath).trimmed().isEmpty())
                            s.set(sc::CookiePath, QStringLiteral("/"));
                    })},
    };
}

} // namespace merxly::ui::options
