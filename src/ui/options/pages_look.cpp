// The page properties, tables and style sheet pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "model/file_types.h"
#include "platform/file_io.h"
#include "platform/guarded.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"
#include "settings/keys/cart.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/product_table.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/page/title_colour.h"
#include "ui/widgets/edit_fields.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace merxly::ui::options {

namespace wb = widgets::bind;
namespace sc = keys::shoppingcart;
namespace pr = keys::prefs;

namespace {

// Builds the page properties, tables and style sheet pages, and keeps their previews in step with
// the settings. The page colours share one index across pageColours(), pageSwatches_ and
// pageSamples_, and a pick goes straight to settings_, then to the swatch and the preview. Whether
// backgroundPath_ is empty decides if the preview shows a colour or a picture. For style sheets,
// ParseCSS fills the three class pop-ups and LoadCSS then selects the remembered classes and
// switches the format controls. The pages must be built before lookRows is called, since its rows
// and hooks use their controls.
constexpr QSize kBackgroundPreview(230, 125);

// The colours of the page: each picker writes its setting at once.
struct PageColour {
    // The swatch and button texts become object names, so they have to stay distinct from the
    // names of other controls.
    const char* swatch;
    const char* button;
    const char* caption;
    const char* prompt;
    // Null marks the page background. The code tests this, and not the position, to add the hex
    // field and to choose between repainting the preview and recolouring a sample.
    const char* sample; // the preview's text in this colour, if any
    const char* sampleText;
    // The setting that a pick writes and that showPageColours reads back.
    settings::Key<QString> key;
};

// The order is a contract: the builders append one swatch and one sample entry per colour, and
// HexCodeField_LostFocus takes swatch 0 for the background. A new colour belongs after the first
// entry.
const QList<PageColour>& pageColours() {
    static const QList<PageColour> colours = {
        {"Rectangle1", "BGButton", "Background Color:", "Pick a Background color", nullptr, nullptr,
         keys::prefs::BGColor},
        {"Rectangle2", "TCButton", "Text Color:", "Pick a text color", "BGText", "Text",
         keys::prefs::TextPrefColor},
        {"Rectangle3", "LinkButton", "Link Color:", "Pick a Link Color", "BGLinkText", "Links",
         keys::prefs::LinkColor},
        {"Rectangle4", "VlinkButton", "Visited Link Color:", "Pick a Visited Link Color",
         "BGVlinkText", "Visited Links", keys::prefs::VLinkColor},
        {"Rectangle5", "ALinkButton", "Active Link Color:", "Pick a Active Link Color",
         "BGALinkText", "Active Links", keys::prefs::ALinkColor},
    };
    // The list is static and built on the first call, so references to its entries, as held in
    // pickPageColour, stay valid.
    return colours;
}

// Works on a copy of the label's palette and changes one role, so the other colours of the label
// are kept.
void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// Shared by the padding and spacing pop-ups. "none" sits at position 0, and from there on the
// position equals the number, so position 12 reads "12".
const QStringList& spacingItems() {
    static const QStringList items = {"none", "1", "2",  "3",  "4  ", "5",  "6",  "7",
                                      "8",    "9", "10", "11", "12",  "13", "14", "15"};
    return items;
}

} // namespace

// Each builder must run once only. A second run would append to pageSwatches_ and pageSamples_
// again, and their indexes would no longer match the new controls.
void OptionsWindow::buildLookPages() {
    buildPagePropertiesPage();
    buildTablesPage();
    buildStyleSheetPage();
}

// Page 10 "Page Properties".
void OptionsWindow::buildPagePropertiesPage() {
    auto* outer = new QVBoxLayout(page(10));
    auto* image =
        group(QStringLiteral("GroupBoxX(18)"), QStringLiteral("Select a Background image"));
    image->setToolTip(QStringLiteral("Enter a Title "));
    outer->addWidget(image);
    auto* imageRow = new QHBoxLayout(image);
    imageRow->addWidget(label({}, QStringLiteral("Background Image:")));
    backgroundPath_ = named(new QLineEdit, QStringLiteral("pBGImagePath"));
    // The user can't type here. The path changes through the two buttons or by loading, which lets
    // the rest of the code use an empty field as the sign that no picture is set.
    backgroundPath_->setEnabled(false);
    backgroundPath_->setFixedWidth(297);
    imageRow->addWidget(backgroundPath_);
    QPushButton* select = button(QStringLiteral("BGImageButton"), QStringLiteral("Select"));
    QPushButton* remove = button(QStringLiteral("RemoveButton"), QStringLiteral("Remove"));
    imageRow->addWidget(select);
    imageRow->addWidget(remove);
    connect(select, &QPushButton::clicked, this, &OptionsWindow::BGImageButton_Action);
    connect(remove, &QPushButton::clicked, this, &OptionsWindow::RemoveButton_Action);

    auto* colourRow = new QHBoxLayout;
    outer->addLayout(colourRow);
    outer->addStretch();
    auto* grid = new QGridLayout;
    colourRow->addLayout(grid);
    // The swatches are made here and the samples in pageColourPreview. pickPageColour needs both,
    // but only once a button is clicked, so the order of the two calls doesn't matter.
    addPageColourPickers(*grid);
    colourRow->addWidget(pageColourPreview(), 0, Qt::AlignTop);
}

// One row per page colour, and the background's hex field under its row.
void OptionsWindow::addPageColourPickers(QGridLayout& grid) {
    // Counts grid rows apart from the colour index, because the background takes two. Colour 0 is
    // in row 0 with its hex field in row 1, colours 1 to 4 are in rows 2 to 5, and the stretch
    // goes to row 6.
    int row = 0;
    for (qsizetype n = 0; n < pageColours().size(); ++n) {
        const PageColour& colour = pageColours()[n];
        grid.addWidget(label({}, QLatin1String(colour.caption)), row, 0);
        auto* swatch = new ColourSwatch(QLatin1String(colour.swatch));
        pageSwatches_.append(swatch);
        grid.addWidget(swatch, row, 1);
        QPushButton* choose = button(QLatin1String(colour.button), QStringLiteral("Select color"));
        grid.addWidget(choose, row, 2);
        // A click on the swatch is passed to the button, so both lead to the same call of
        // pickPageColour.
        connect(swatch, &ColourSwatch::clicked, choose, &QPushButton::click);
        // n is captured by value, since the loop variable is gone by the time the button is
        // clicked.
        connect(choose, &QPushButton::clicked, this, [this, n] { pickPageColour(n); });
        ++row;
        if (colour.sample == nullptr) {
            grid.addWidget(label({}, QStringLiteral("HEX Code")), row, 0, Qt::AlignRight);
            backgroundHex_ = named(new QLineEdit, QStringLiteral("HexCodeField"));
            backgroundHex_->setFixedWidth(80);
            grid.addWidget(backgroundHex_, row, 1, 1, 2, Qt::AlignLeft);
            // The typed colour is taken over when the field loses the focus, not at each
            // keystroke, so a half-typed code is not stored.
            widgets::onFocusOut(*backgroundHex_, [this] { HexCodeField_LostFocus(); });
            ++row;
        }
    }
    grid.setRowStretch(row, 1);
}

void OptionsWindow::pickPageColour(qsizetype n) {
    const PageColour& colour = pageColours()[n];
    // The picker starts from the stored colour. A cancelled choice returns no value and leaves the
    // setting, swatch and preview as they are.
    const auto chosen = pickColour(QLatin1String(colour.prompt), settings_.get(colour.key));
    if (!chosen)
        return;
    settings_.set(colour.key, colourText(*chosen));
    pageSwatches_[n]->fill(*chosen);
    if (colour.sample == nullptr) {
        // Reads the setting back after it was written, so the field shows the text form that was
        // stored.
        backgroundHex_->setText(settings_.get(colour.key));
        // With a picture set, the new colour is stored but not shown, since showing the sample
        // would cover the picture.
        if (backgroundPath_->text().isEmpty()) {
            backgroundSample_->show();
            backgroundSample_->fill(*chosen);
        }
    } else {
        setTextColour(pageSamples_[n], *chosen);
    }
}

// The background picture or colour with the text colours written over it.
QWidget* OptionsWindow::pageColourPreview() {
    auto* preview = new QWidget;
    preview->setFixedSize(kBackgroundPreview.width(), 130);
    backgroundCanvas_ = named(new QLabel(preview), QStringLiteral("BGCanvas"));
    backgroundCanvas_->setGeometry(QRect(QPoint(0, 0), kBackgroundPreview));
    backgroundCanvas_->setFrameShape(QFrame::Box);
    // Made after the canvas and with the same parent, so it lies on top. Showing it covers the
    // picture and hiding it uncovers the canvas.
    backgroundSample_ = new ColourSwatch(QStringLiteral("Rectangle6"), preview);
    backgroundSample_->setFixedSize(230, 130);
    backgroundSample_->move(0, 0);
    backgroundSample_->fill(Qt::white);
    // Stays hidden until showPageColours has the settings and can tell whether a colour or a
    // picture is to be seen.
    backgroundSample_->hide();
    // The samples come in the order of the colours they show.
    int top = 14;
    for (const PageColour& colour : pageColours()) {
        if (colour.sample == nullptr) {
            // The null entry holds the background's place, so that index 1 is the text colour in
            // pageSamples_ just as in pageColours().
            pageSamples_.append(nullptr);
            continue;
        }
        QLabel* shown = label(QLatin1String(colour.sample), QLatin1String(colour.sampleText));
        // The samples are children of the swatch, so their positions count from its corner and
        // they are hidden together with it when a picture is shown.
        shown->setParent(backgroundSample_);
        shown->setGeometry(20, top, 190, 22);
        // Each label is 22 high and the step is 26, so the four tops are 14, 40, 66 and 92. The
        // last one ends at 114, inside the height of 130.
        top += 26;
        pageSamples_.append(shown);
    }
    return preview;
}

// Page 12 "Tables".
void OptionsWindow::buildTablesPage() {
    auto* outer = new QVBoxLayout(page(12));
    auto* cells = group(QStringLiteral("GroupBoxX(20)"), QStringLiteral("Table Cell Settings"));
    outer->addWidget(cells);
    // The layout is given its group box as parent, which installs and owns it, so the dereferenced
    // new needs no delete.
    addTableCellControls(*new QGridLayout(cells));

    auto* spanning = group(QStringLiteral("GroupBoxX(21)"),
                           QStringLiteral("Image Spanning (spread products over multiple "
                                          "pages)"));
    outer->addWidget(spanning);
    auto* spanGrid = new QGridLayout(spanning);
    spanGrid->addWidget(label({}, QStringLiteral("Specify the Number of Images per Album Page")), 0,
                        0);
    QStringList counts;
    // Gives ten entries, from 4 to 40, where position i holds 4 * (i + 1).
    for (int n = 4; n <= 40; n += 4)
        counts.append(QString::number(n));
    QComboBox* album = bound(popup(QStringLiteral("fNumberAlbumImg"), counts),
                             bind::albumCount(pr::NumberAlbumImg));
    // Position 7 is 32 images. This is only the choice at the start, and loading the bound setting
    // can replace it.
    album->setCurrentIndex(7);
    spanGrid->addWidget(album, 0, 1, Qt::AlignLeft);
    spanGrid->addWidget(label({}, QStringLiteral("Specify the text for product spanning")), 1, 0);
    spanGrid->addWidget(
        bound(field(QStringLiteral("fProductSpanningText")), wb::text(pr::ProductSpanningText)), 1,
        1);

    outer->addWidget(
        bound(checkBox(QStringLiteral("ProductTableBorderBox"),
                       QStringLiteral("Show the table border for all of the cost tables "
                                      "(the tables for the products)")),
              wb::checkBox(sc::ProductTableBorder)));
    addTableBorderControls(*outer);
    outer->addStretch();
}

void OptionsWindow::addTableCellControls(QGridLayout& cellGrid) {
    cellGrid.addWidget(label({},
                             QStringLiteral("Set the specifics to how your html tables cells "
                                            "are setup. You can set the padding (extra "
                                            "space), Background color, spacing (space "
                                            "between), and alignment."),
                             true),
                       0, 0, 1, 4);
    cellGrid.addWidget(label({}, QStringLiteral("Table Cell Padding")), 1, 0);
    cellGrid.addWidget(
        bound(popup(QStringLiteral("CellPadPop"), spacingItems()), bind::cellSpacing(pr::CellPad)),
        1, 1);
    cellGrid.addWidget(label({}, QStringLiteral("Cell Background Color:")), 1, 2);
    auto* cellColour = new QHBoxLayout;
    cellSwatch_ = new ColourSwatch(QStringLiteral("Rectangle7"));
    QPushButton* cellButton =
        button(QStringLiteral("CellBGButton"), QStringLiteral("Select Color"));
    cellColour->addWidget(cellSwatch_);
    cellColour->addWidget(cellButton);
    cellGrid.addLayout(cellColour, 1, 3);
    connect(cellSwatch_, &ColourSwatch::clicked, cellButton, &QPushButton::click);
    // Unlike the page colours, this pick goes into icellbg_ and not into settings_. The hook in
    // lookRows writes it to cellbG, so until then the choice exists only in this window.
    connect(cellButton, &QPushButton::clicked, this, [this] {
        if (const auto chosen = pickColour(QStringLiteral("pick a color"), icellbg_)) {
            icellbg_ = colourText(*chosen);
            cellSwatch_->fill(*chosen);
        }
    });
    cellGrid.addWidget(label({}, QStringLiteral("Table Cell Spacing")), 2, 0);
    cellGrid.addWidget(bound(popup(QStringLiteral("CellSpacePop"), spacingItems()),
                             bind::cellSpacing(pr::CellSpace)),
                       2, 1);
    cellGrid.addWidget(label({}, QStringLiteral("Cell Alignment")), 2, 2);
    cellGrid.addWidget(bound(popup(QStringLiteral("CellAlignPop"),
                                   {QStringLiteral("Default"), QStringLiteral("Left"),
                                    QStringLiteral("Center"), QStringLiteral("Right")}),
                             wb::itemText(pr::CellAlign)),
                       2, 3);
    auto* sizeRow = new QVBoxLayout;
    bound(wrappedCheckBox(sizeRow, QStringLiteral("CellHWBox"),
                          QStringLiteral("Set Cell Height and width to the thumbnail height (this "
                                         "will make all of the cells the same size).")),
          wb::checkBox(pr::cellhw));
    cellGrid.addLayout(sizeRow, 3, 0, 1, 4);
}

// The border thickness and the table colour both write their setting at once.
void OptionsWindow::addTableBorderControls(QVBoxLayout& outer) {
    auto* borderRow = new QHBoxLayout;
    borderRow->addWidget(
        label({}, QStringLiteral("Table Border (thickness of the html table lines)")));
    // The pop-up's position is bound to TbBdrPop, while the handler below keeps the finished HTML
    // attribute in tbBdr. The two settings describe one choice and have to change together.
    QComboBox* border = bound(
        popup(QStringLiteral("pTbBdrPop"),
              {QStringLiteral("0  (none)"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")}),
        wb::indexAsText(pr::TbBdrPop));
    // Done before the connection is made, so this starting choice does not write tbBdr.
    border->setCurrentIndex(2);
    connect(border, &QComboBox::currentIndexChanged, this, [this, border](int chosen) {
        platform::guarded(QStringLiteral("Error in pTBBdrPop"), false, [&] {
            // Position 0, and -1 when nothing is selected, store an empty text, so no attribute
            // results and "0  (none)" never gets into one. Position 2 stores border="2", taken
            // from the text of the item.
            settings_.set(keys::prefs::tbBdr, chosen <= 0 ? QString()
                                                          : QStringLiteral("border=\"") +
                                                                border->itemText(chosen) +
                                                                QStringLiteral("\""));
            return true;
        });
    });
    borderRow->addWidget(border);
    borderRow->addStretch();
    outer.addLayout(borderRow);
    auto* tableColourRow = new QHBoxLayout;
    tableColourRow->addWidget(
        bound(checkBox(QStringLiteral("pTBBGBox"), QStringLiteral("Table Background Color")),
              wb::checkBox(pr::TBBGBox)));
    tableSwatch_ = new ColourSwatch(QStringLiteral("TBGRect"));
    tableColourRow->addWidget(tableSwatch_);
    QPushButton* tableChoose = button(QStringLiteral("Tchoose"), QStringLiteral("Choose"));
    tableColourRow->addWidget(tableChoose);
    tableColourRow->addStretch();
    outer.addLayout(tableColourRow);
    // The colour is stored whether or not the check box beside it is ticked, so it is kept while
    // the box is off.
    connect(tableChoose, &QPushButton::clicked, this, [this] {
        if (const auto chosen =
                pickColour(QStringLiteral("pick a color"), settings_.get(keys::prefs::TableBG))) {
            settings_.set(keys::prefs::TableBG, colourText(*chosen));
            tableSwatch_->fill(*chosen);
        }
    });
}

// Page 14 "CSS setup".
void OptionsWindow::buildStyleSheetPage() {
    auto* outer = new QVBoxLayout(page(14));
    auto* css =
        group(QStringLiteral("GroupBoxX(22)"), QStringLiteral("Cascading Scripting Sheets (CSS)"));
    outer->addWidget(css);
    outer->addStretch();
    auto* grid = new QGridLayout(css);
    grid->addWidget(
        label({},
              QStringLiteral("A style sheet helps you control the look of your pages. Checking "
                             "\"Enable CSS Support\" only includes the style sheet. To use its "
                             "styles for the description, above or below text, select a local "
                             "copy of the style sheet: its styles are loaded from it. Refresh "
                             "loads them again after styles were added or deleted."),
              true),
        0, 0, 1, 4);
    // The box has two roles: it is bound to CSSbox, and it is the enabler for the controls below
    // registered under Enabler::StyleSheet.
    cssEnabled_ =
        bound(enabler(Enabler::StyleSheet,
                      checkBox(QStringLiteral("fCSSBox"), QStringLiteral("Enable CSS Support"))),
              wb::checkBox(sc::CSSbox));
    grid->addWidget(cssEnabled_, 1, 0, 1, 4);
    grid->addWidget(
        enabled(Enabler::StyleSheet, label(QStringLiteral("StaticTextX(63)"),
                                           QStringLiteral("Select Your Local CSS File"))),
        2, 0);
    QPushButton* select = enabled(Enabler::StyleSheet,
                                  button(QStringLiteral("fCSSselect"), QStringLiteral("Select")));
    QPushButton* refresh = enabled(
        Enabler::StyleSheet, button(QStringLiteral("fCSSrefresh"), QStringLiteral("Refresh")));
    grid->addWidget(select, 2, 1);
    grid->addWidget(refresh, 2, 2);
    QLabel* urlLabel =
        enabled(Enabler::StyleSheet, label(QStringLiteral("fCSStext"), QStringLiteral("URL:")));
    QFont bold = urlLabel->font();
    bold.setBold(true);
    urlLabel->setFont(bold);
    grid->addWidget(urlLabel, 3, 0, Qt::AlignRight);
    // The address is a setting of its own. Choosing a local file changes cssFile_ and the class
    // pop-ups but leaves this field alone.
    cssUrl_ = bound(enabled(Enabler::StyleSheet, named(new QLineEdit, QStringLiteral("fCSSURL"))),
                    wb::text(sc::CSSURL));
    grid->addWidget(cssUrl_, 3, 1, 1, 3);
    grid->addWidget(
        enabled(Enabler::StyleSheet,
                label(QStringLiteral("StaticTextX(62)"),
                      QStringLiteral("The URL is Required and tells where your style "
                                     "sheet is located. Enter the full address including\n"
                                     "http://www.example.com/styles/site.css"),
                      true)),
        4, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    connect(select, &QPushButton::clicked, this, [this] {
        const auto chosen = platform::interaction().chooseOpenFile(
            QStringLiteral("Select a css file"),
            model::FileTypes::dialogFilters(QStringLiteral("css")),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        if (!chosen)
            return;
        // Set before the call because ParseCSS takes its file from this member. The setting
        // CSSPath follows later, through the hook in lookRows.
        cssFile_ = *chosen;
        ParseCSS();
    });
    // Reads the file in cssFile_ again without asking for one. With no file chosen yet, ParseCSS
    // returns before it touches the pop-ups.
    connect(refresh, &QPushButton::clicked, this, &OptionsWindow::ParseCSS);
}

// Brings the swatches, samples and preview in line with the settings. backgroundPath_ must be
// filled before this runs, because showBackgroundSample decides by it.
void OptionsWindow::showPageColours() {
    for (qsizetype n = 0; n < pageColours().size(); ++n) {
        const QColor shown = colourFromText(settings_.get(pageColours()[n].key));
        pageSwatches_[n]->fill(shown);
        // Only the background has no sample, so the preview is redrawn once per call, on the first
        // pass of the loop.
        if (pageSamples_[n] != nullptr)
            setTextColour(pageSamples_[n], shown);
        else
            showBackgroundSample();
    }
}

void OptionsWindow::showBackgroundSample() {
    if (backgroundPath_->text().isEmpty()) {
        backgroundSample_->show();
        backgroundSample_->fill(colourFromText(settings_.get(keys::prefs::BGColor)));
    } else {
        // The field only tells that there is a picture; the path to read comes from the setting.
        CreateBGImage(settings_.get(keys::prefs::BGIMagePath));
    }
}

// Used for a path that is already known, so a file that can't be read ends in a message and leaves
// the preview and the path field unchanged. BGImageButton_Action asks for another file instead.
void OptionsWindow::CreateBGImage(const QString& path) {
    const QImage picture = platform::readPicture(path);
    if (picture.isNull()) {
        platform::showMessage(QStringLiteral("Not an image file"));
        return;
    }
    showBackgroundPicture(picture, path);
}

// Reached only with a picture that could be read. Filling the path field also switches later
// colour picks to leaving the preview alone. No setting is written here: a row in lookRows ties
// the field to BGIMagePath.
void OptionsWindow::showBackgroundPicture(const QImage& picture, const QString& path) {
    backgroundCanvas_->setPixmap(QPixmap::fromImage(tiledPreview(picture, kBackgroundPreview)));
    backgroundSample_->hide();
    backgroundPath_->setText(QFileInfo(path).absoluteFilePath());
}

void OptionsWindow::BGImageButton_Action() {
    // Repeats after a file that is not a picture, until one can be read or the user cancels.
    // Cancelling keeps the earlier background.
    for (;;) {
        const auto chosen = platform::interaction().chooseOpenFile(
            QStringLiteral("Select a background image"),
            model::FileTypes::dialogFilters(QStringLiteral("image/jpeg;image/gif")));
        if (!chosen)
            return;
        const QImage picture = platform::readPicture(*chosen);
        if (picture.isNull()) {
            platform::showMessage(QStringLiteral("Not an image file"));
            continue;
        }
        showBackgroundPicture(picture, *chosen);
        return;
    }
}

// Clearing the path field is what turns the preview back to colours for later picks. The
// background colour comes from the settings, where picks made while the picture was shown were
// stored.
void OptionsWindow::RemoveButton_Action() {
    backgroundCanvas_->setPixmap(QPixmap());
    backgroundSample_->show();
    backgroundSample_->fill(colourFromText(settings_.get(keys::prefs::BGColor)));
    backgroundPath_->clear();
}

// Does for a typed code what pickPageColour does for a picked one: the setting first, then swatch
// 0, the field and, without a picture, the preview.
void OptionsWindow::HexCodeField_LostFocus() {
    const QColor colour = colourFromText(backgroundHex_->text());
    settings_.set(keys::prefs::BGColor, colourText(colour));
    pageSwatches_[0]->fill(colour);
    // The typed text has gone through a QColor and back, so the field now shows the form
    // colourText gives and not what was typed.
    backgroundHex_->setText(settings_.get(keys::prefs::BGColor));
    if (backgroundPath_->text().isEmpty()) {
        backgroundSample_->show();
        backgroundSample_->fill(colour);
    }
}

void OptionsWindow::ParseCSS() {
    platform::guarded(QStringLiteral("Error in ParseCSS"), false, [this] {
        // An empty path, a missing file or a folder ends the parse before anything changes, so the
        // pop-ups and remembered classes keep their state.
        const QFileInfo file(cssFile_);
        if (cssFile_.isEmpty() || !file.exists() || !file.isFile())
            return false;
        // A later parse keeps the classes chosen before it where it can.
        if (passedWindowFirstShot_)
            rememberChosenClasses();
        const std::optional<QString> sheet = platform::readTextFile(cssFile_);
        // A file that can't be read, or an empty one, leaves the earlier class list in place.
        if (!sheet || sheet->isEmpty())
            return false;
        cssStyles_ = styleSheetClasses(*sheet);
        // Clearing and filling a pop-up changes its current index. With the flag set,
        // classPopChanged ignores that and doesn't take the first item for the user's choice.
        loadingCss_ = true;
        for (QComboBox* pop : {aboveClass_.pop, belowClass_.pop, descriptionClass_.pop}) {
            pop->clear();
            // The class list is one text with colons between the names, so "a:b" gives the two
            // items a and b.
            pop->addItems(cssStyles_.split(u':'));
        }
        loadingCss_ = false;
        // Filling the pop-ups leaves them on their first item, so the remembered classes have to
        // be selected afterwards.
        LoadCSS();
        return true;
    });
}

// Copies all three pop-ups at once. Call it only when they have been filled, or the remembered
// names are replaced by empty ones.
void OptionsWindow::rememberChosenClasses() {
    cssA_ = aboveClass_.pop->currentText();
    cssB_ = belowClass_.pop->currentText();
    cssD_ = descriptionClass_.pop->currentText();
}

// Brings the pop-ups and format controls into line with cssA_, cssB_ and cssD_, and only reads
// those names. ParseCSS calls it after filling the pop-ups and classPopChanged after a choice.
void OptionsWindow::LoadCSS() {
    platform::guarded(QStringLiteral("Error in LoadCSS"), false, [this] {
        const std::pair<const ClassChoice*, const QString*> blocks[] = {
            {&aboveClass_, &cssA_}, {&belowClass_, &cssB_}, {&descriptionClass_, &cssD_}};
        // The selections made here are not the user's.
        loadingCss_ = true;
        for (const auto& [choice, remembered] : blocks) {
            const QString& chosen = *remembered;
            // An empty name and "none" in any letter case both mean no class: "None" selects the
            // first item and leaves the format controls on.
            const bool hasClass = !chosen.isEmpty() &&
                                  chosen.compare(QStringLiteral("none"), Qt::CaseInsensitive) != 0;
            if (hasClass) {
                // MatchFixedString compares whole names without regard to case, so "Title" finds
                // "title" but not "titles". A name that isn't in the list gives -1, which becomes
                // item 0.
                const int found = choice->pop->findText(chosen, Qt::MatchFixedString);
                choice->pop->setCurrentIndex(found >= 0 ? found : 0);
            } else {
                choice->pop->setCurrentIndex(0);
            }
            // A class takes over the look of its block, so the block's own format controls are
            // usable only without one.
            for (QWidget* format : choice->formats)
                format->setEnabled(!hasClass);
        }
        loadingCss_ = false;
        // From here on the pop-ups hold real choices: classPopChanged starts to react, the next
        // parse remembers them, and the last hook in lookRows stores them.
        passedWindowFirstShot_ = true;
        return true;
    });
    // Repeated outside the guarded block for the case that the block ends early. A flag left set
    // would make classPopChanged ignore the user's choices.
    loadingCss_ = false;
}

// Reacts to a choice by the user only. Before the first successful parse, and while the code fills
// or selects items itself, it returns at once.
void OptionsWindow::classPopChanged() {
    if (!passedWindowFirstShot_ || loadingCss_)
        return;
    rememberChosenClasses();
    // Selects the same items again, which changes nothing, and switches the format controls to
    // match the new choice.
    LoadCSS();
}

// Each hook takes a function that reads from the settings and one that writes to them; an empty
// pair of braces means there is nothing to do in that direction. The page colours need no writing
// here because their pickers already did it.
QList<OptionRow> OptionsWindow::lookRows() {
    QList<OptionRow> rows = {
        {bind::hook(this,
                    [this](const settings::Settings& s) {
                        tableSwatch_->fill(colourFromText(s.get(pr::TableBG)));
                    },
                    {})},
        // The background preview shows the picture whose path was just
        // filled in, or else the colour.
        {13, 12, wb::text(backgroundPath_, pr::BGIMagePath)},
        {15, 0, bind::hook(this, [this](const settings::Settings&) { showPageColours(); }, {})},
        {bind::hook(
            this,
            [this](const settings::Settings& s) {
                // The member and the swatch are set together, so a window stored without a new
                // pick writes back the same colour.
                icellbg_ = s.get(pr::cellbG);
                cellSwatch_->fill(colourFromText(icellbg_));
            },
            [this](settings::Settings& s) { s.set(pr::cellbG, icellbg_); })},
        {26, 0, wb::text(backgroundHex_, pr::BGColor)},
        // The style sheet's classes, read last: a chosen class turns off the
        // format controls of the fonts page it overrides.
        {39, 38,
         bind::hook(
             this,
             [this](const settings::Settings& s) {
                 // The path and the three class names must be in the members before ParseCSS runs,
                 // since it opens cssFile_ and LoadCSS selects by the names. If the file can't be
                 // read, the stored class list stays in cssStyles_.
                 cssFile_ = s.get(sc::CSSPath);
                 cssStyles_ = s.get(sc::CSSstyles);
                 cssA_ = s.get(sc::CssA);
                 cssB_ = s.get(sc::CssB);
                 cssD_ = s.get(sc::CssD);
                 ParseCSS();
             },
             [this](settings::Settings& s) {
                 // Only a path that exists is stored, in absolute form. Otherwise CSSPath keeps
                 // its earlier value, while the class list is written in either case.
                 if (!cssFile_.isEmpty() && QFileInfo::exists(cssFile_))
                     s.set(sc::CSSPath, QFileInfo(cssFile_).absoluteFilePath());
                 s.set(sc::CSSstyles, cssStyles_);
             })},
        // Without a style sheet read, the pop-ups offer no classes and the
        // stored ones are kept.
        {0, 39,
         bind::hook(this, {},
                    [this](settings::Settings& s) {
                        // Example: the stored class is "title" and its file is gone. No parse
                        // succeeded, so "title" is written back from cssA_ and not the empty text
                        // of an unfilled pop-up.
                        const bool read = passedWindowFirstShot_;
                        s.set(sc::CssA, read ? aboveClass_.pop->currentText() : cssA_);
                        s.set(sc::CssB, read ? belowClass_.pop->currentText() : cssB_);
                        s.set(sc::CssD, read ? descriptionClass_.pop->currentText() : cssD_);
                    })},
    };
    return rows;
}

} // namespace merxly::ui::options
