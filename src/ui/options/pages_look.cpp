// The page properties, tables and style sheet pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "model/file_types.h"
#include "platform/file_io.h"
#include "platform/guarded.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"
#include "settings/keys/cart.h"
#include "settings/keys/page.h"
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

namespace {

constexpr QSize kBackgroundPreview(230, 125);

// The colours of the page: each picker writes its setting at once.
struct PageColour {
    const char* swatch;
    const char* button;
    const char* caption;
    const char* prompt;
    const char* sample;
    settings::Key<QString> key;
};

const QList<PageColour>& pageColours() {
    static const QList<PageColour> colours = {
        {"Rectangle1", "BGButton", "Background Color:", "Pick a Background color", nullptr,
         keys::prefs::BGColor},
        {"Rectangle2", "TCButton", "Text Color:", "Pick a text color", "BGText",
         keys::prefs::TextPrefColor},
        {"Rectangle3", "LinkButton", "Link Color:", "Pick a Link Color", "BGLinkText",
         keys::prefs::LinkColor},
        {"Rectangle4", "VlinkButton", "Visited Link Color:", "Pick a Visited Link Color",
         "BGVlinkText", keys::prefs::VLinkColor},
        {"Rectangle5", "ALinkButton", "Active Link Color:", "Pick a Active Link Color",
         "BGALinkText", keys::prefs::ALinkColor},
    };
    return colours;
}

void setTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

const QStringList& spacingItems() {
    static const QStringList items = {"none", "1", "2",  "3",  "4  ", "5",  "6",  "7",
                                      "8",    "9", "10", "11", "12",  "13", "14", "15"};
    return items;
}

} // namespace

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
    QLineEdit* path = named(new QLineEdit, QStringLiteral("pBGImagePath"));
    path->setEnabled(false);
    path->setFixedWidth(297);
    imageRow->addWidget(path);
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
    int row = 0;
    for (const PageColour& colour : pageColours()) {
        grid->addWidget(label({}, QLatin1String(colour.caption)), row, 0);
        auto* swatch = new ColourSwatch(QLatin1String(colour.swatch));
        grid->addWidget(swatch, row, 1);
        QPushButton* choose = button(QLatin1String(colour.button), QStringLiteral("Select color"));
        grid->addWidget(choose, row, 2);
        connect(swatch, &ColourSwatch::clicked, choose, &QPushButton::click);
        connect(choose, &QPushButton::clicked, this, [this, colour, swatch] {
            const auto chosen = pickColour(QLatin1String(colour.prompt), settings_.get(colour.key));
            if (!chosen)
                return;
            settings_.set(colour.key, colourText(*chosen));
            swatch->fill(*chosen);
            if (colour.sample == nullptr) {
                child<QLineEdit>(QStringLiteral("HexCodeField"))
                    ->setText(settings_.get(colour.key));
                if (child<QLineEdit>(QStringLiteral("pBGImagePath"))->text().isEmpty()) {
                    auto* sample = child<ColourSwatch>(QStringLiteral("Rectangle6"));
                    sample->show();
                    sample->fill(*chosen);
                }
            } else {
                setTextColour(child<QLabel>(QLatin1String(colour.sample)), *chosen);
            }
        });
        ++row;
        if (colour.sample == nullptr) {
            grid->addWidget(label({}, QStringLiteral("HEX Code")), row, 0, Qt::AlignRight);
            QLineEdit* hex = named(new QLineEdit, QStringLiteral("HexCodeField"));
            hex->setFixedWidth(80);
            grid->addWidget(hex, row, 1, 1, 2, Qt::AlignLeft);
            widgets::onFocusOut(*hex, [this] { HexCodeField_LostFocus(); });
            ++row;
        }
    }
    grid->setRowStretch(row, 1);

    auto* preview = new QWidget;
    preview->setFixedSize(kBackgroundPreview.width(), 130);
    auto* canvas = named(new QLabel(preview), QStringLiteral("BGCanvas"));
    canvas->setGeometry(QRect(QPoint(0, 0), kBackgroundPreview));
    canvas->setFrameShape(QFrame::Box);
    auto* sample = new ColourSwatch(QStringLiteral("Rectangle6"), preview);
    sample->setFixedSize(230, 130);
    sample->move(0, 0);
    sample->fill(Qt::white);
    sample->hide();
    const struct {
        const char* name;
        const char* text;
    } samples[] = {{"BGText", "Text"},
                   {"BGLinkText", "Links"},
                   {"BGVlinkText", "Visited Links"},
                   {"BGALinkText", "Active Links"}};
    int top = 14;
    for (const auto& text : samples) {
        QLabel* shown = label(QLatin1String(text.name), QLatin1String(text.text));
        shown->setParent(sample);
        shown->setGeometry(20, top, 190, 22);
        top += 26;
    }
    colourRow->addWidget(preview, 0, Qt::AlignTop);
}

// Page 12 "Tables".
void OptionsWindow::buildTablesPage() {
    auto* outer = new QVBoxLayout(page(12));
    auto* cells = group(QStringLiteral("GroupBoxX(20)"), QStringLiteral("Table Cell Settings"));
    outer->addWidget(cells);
    auto* cellGrid = new QGridLayout(cells);
    cellGrid->addWidget(label({},
                              QStringLiteral("Set the specifics to how your html tables cells "
                                             "are setup. You can set the padding (extra "
                                             "space), Background color, spacing (space "
                                             "between), and alignment."),
                              true),
                        0, 0, 1, 4);
    cellGrid->addWidget(label({}, QStringLiteral("Table Cell Padding")), 1, 0);
    cellGrid->addWidget(popup(QStringLiteral("CellPadPop"), spacingItems()), 1, 1);
    cellGrid->addWidget(label({}, QStringLiteral("Cell Background Color:")), 1, 2);
    auto* cellColour = new QHBoxLayout;
    auto* cellSwatch = new ColourSwatch(QStringLiteral("Rectangle7"));
    QPushButton* cellButton =
        button(QStringLiteral("CellBGButton"), QStringLiteral("Select Color"));
    cellColour->addWidget(cellSwatch);
    cellColour->addWidget(cellButton);
    cellGrid->addLayout(cellColour, 1, 3);
    connect(cellSwatch, &ColourSwatch::clicked, cellButton, &QPushButton::click);
    connect(cellButton, &QPushButton::clicked, this, [this, cellSwatch] {
        if (const auto chosen = pickColour(QStringLiteral("pick a color"), icellbg_)) {
            icellbg_ = colourText(*chosen);
            cellSwatch->fill(*chosen);
        }
    });
    cellGrid->addWidget(label({}, QStringLiteral("Table Cell Spacing")), 2, 0);
    cellGrid->addWidget(popup(QStringLiteral("CellSpacePop"), spacingItems()), 2, 1);
    cellGrid->addWidget(label({}, QStringLiteral("Cell Alignment")), 2, 2);
    cellGrid->addWidget(
        popup(QStringLiteral("CellAlignPop"), {QStringLiteral("Default"), QStringLiteral("Left"),
                                               QStringLiteral("Center"), QStringLiteral("Right")}),
        2, 3);
    auto* sizeRow = new QVBoxLayout;
    wrappedCheckBox(sizeRow, QStringLiteral("CellHWBox"),
                    QStringLiteral("Set Cell Height and width to the thumbnail height (this "
                                   "will make all of the cells the same size)."));
    cellGrid->addLayout(sizeRow, 3, 0, 1, 4);

    auto* spanning = group(QStringLiteral("GroupBoxX(21)"),
                           QStringLiteral("Image Spanning (spread products over multiple "
                                          "pages)"));
    outer->addWidget(spanning);
    auto* spanGrid = new QGridLayout(spanning);
    spanGrid->addWidget(label({}, QStringLiteral("Specify the Number of Images per Album Page")), 0,
                        0);
    QStringList counts;
    for (int n = 4; n <= 40; n += 4)
        counts.append(QString::number(n));
    QComboBox* album = popup(QStringLiteral("fNumberAlbumImg"), counts);
    album->setCurrentIndex(7);
    spanGrid->addWidget(album, 0, 1, Qt::AlignLeft);
    spanGrid->addWidget(label({}, QStringLiteral("Specify the text for product spanning")), 1, 0);
    spanGrid->addWidget(field(QStringLiteral("fProductSpanningText")), 1, 1);

    outer->addWidget(checkBox(QStringLiteral("ProductTableBorderBox"),
                              QStringLiteral("Show the table border for all of the cost tables "
                                             "(the tables for the products)")));
    auto* borderRow = new QHBoxLayout;
    borderRow->addWidget(
        label({}, QStringLiteral("Table Border (thickness of the html table lines)")));
    QComboBox* border =
        popup(QStringLiteral("pTbBdrPop"),
              {QStringLiteral("0  (none)"), QStringLiteral("1"), QStringLiteral("2"),
               QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")});
    border->setCurrentIndex(2);
    // The border attribute follows every change at once.
    connect(border, &QComboBox::currentIndexChanged, this, [this, border](int chosen) {
        platform::guarded(QStringLiteral("Error in pTBBdrPop"), false, [&] {
            settings_.set(keys::prefs::tbBdr, chosen <= 0 ? QString()
                                                          : QStringLiteral("border=\"") +
                                                                border->itemText(chosen) +
                                                                QStringLiteral("\""));
            return true;
        });
    });
    borderRow->addWidget(border);
    borderRow->addStretch();
    outer->addLayout(borderRow);
    auto* tableColourRow = new QHBoxLayout;
    tableColourRow->addWidget(
        checkBox(QStringLiteral("pTBBGBox"), QStringLiteral("Table Background Color")));
    auto* tableSwatch = new ColourSwatch(QStringLiteral("TBGRect"));
    tableColourRow->addWidget(tableSwatch);
    QPushButton* tableChoose = button(QStringLiteral("Tchoose"), QStringLiteral("Choose"));
    tableColourRow->addWidget(tableChoose);
    tableColourRow->addStretch();
    outer->addLayout(tableColourRow);
    outer->addStretch();
    connect(tableChoose, &QPushButton::clicked, this, [this, tableSwatch] {
        if (const auto chosen =
                pickColour(QStringLiteral("pick a color"), settings_.get(keys::prefs::TableBG))) {
            settings_.set(keys::prefs::TableBG, colourText(*chosen));
            tableSwatch->fill(*chosen);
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
    grid->addWidget(checkBox(QStringLiteral("fCSSBox"), QStringLiteral("Enable CSS Support")), 1, 0,
                    1, 4);
    grid->addWidget(
        label(QStringLiteral("StaticTextX(63)"), QStringLiteral("Select Your Local CSS File")), 2,
        0);
    QPushButton* select = button(QStringLiteral("fCSSselect"), QStringLiteral("Select"));
    QPushButton* refresh = button(QStringLiteral("fCSSrefresh"), QStringLiteral("Refresh"));
    grid->addWidget(select, 2, 1);
    grid->addWidget(refresh, 2, 2);
    QLabel* urlLabel = label(QStringLiteral("fCSStext"), QStringLiteral("URL:"));
    QFont bold = urlLabel->font();
    bold.setBold(true);
    urlLabel->setFont(bold);
    grid->addWidget(urlLabel, 3, 0, Qt::AlignRight);
    grid->addWidget(named(new QLineEdit, QStringLiteral("fCSSURL")), 3, 1, 1, 3);
    grid->addWidget(label(QStringLiteral("StaticTextX(62)"),
                          QStringLiteral("The URL is Required and tells where your style "
                                         "sheet is located. Enter the full address including\n"
                                         "http://www.example.com/styles/site.css"),
                          true),
                    4, 0, 1, 4);
    grid->setColumnStretch(3, 1);
    connect(select, &QPushButton::clicked, this, [this] {
        const auto chosen = platform::interaction().chooseOpenFile(
            QStringLiteral("Select a css file"),
            model::FileTypes::dialogFilters(QStringLiteral("css")),
            QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        if (!chosen)
            return;
        cssFile_ = *chosen;
        ParseCSS();
    });
    connect(refresh, &QPushButton::clicked, this, &OptionsWindow::ParseCSS);
}

void OptionsWindow::showPageColours() {
    for (const PageColour& colour : pageColours()) {
        const QColor shown = colourFromText(settings_.get(colour.key));
        child<ColourSwatch>(QLatin1String(colour.swatch))->fill(shown);
        if (colour.sample != nullptr)
            setTextColour(child<QLabel>(QLatin1String(colour.sample)), shown);
        else
            showBackgroundSample();
    }
}

void OptionsWindow::showBackgroundSample() {
    const QString path = child<QLineEdit>(QStringLiteral("pBGImagePath"))->text();
    if (path.isEmpty()) {
        auto* sample = child<ColourSwatch>(QStringLiteral("Rectangle6"));
        sample->show();
        sample->fill(colourFromText(settings_.get(keys::prefs::BGColor)));
    } else {
        CreateBGImage(settings_.get(keys::prefs::BGIMagePath));
    }
}

void OptionsWindow::CreateBGImage(const QString& path) {
    const QImage picture = platform::readPicture(path);
    if (picture.isNull()) {
        platform::showMessage(QStringLiteral("Not an image file"));
        return;
    }
    child<QLabel>(QStringLiteral("BGCanvas"))
        ->setPixmap(QPixmap::fromImage(tiledPreview(picture, kBackgroundPreview)));
    child<ColourSwatch>(QStringLiteral("Rectangle6"))->hide();
    child<QLineEdit>(QStringLiteral("pBGImagePath"))->setText(QFileInfo(path).absoluteFilePath());
}

void OptionsWindow::BGImageButton_Action() {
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
        child<QLabel>(QStringLiteral("BGCanvas"))
            ->setPixmap(QPixmap::fromImage(tiledPreview(picture, kBackgroundPreview)));
        child<ColourSwatch>(QStringLiteral("Rectangle6"))->hide();
        child<QLineEdit>(QStringLiteral("pBGImagePath"))
            ->setText(QFileInfo(*chosen).absoluteFilePath());
        return;
    }
}

void OptionsWindow::RemoveButton_Action() {
    child<QLabel>(QStringLiteral("BGCanvas"))->setPixmap(QPixmap());
    auto* sample = child<ColourSwatch>(QStringLiteral("Rectangle6"));
    sample->show();
    sample->fill(colourFromText(settings_.get(keys::prefs::BGColor)));
    child<QLineEdit>(QStringLiteral("pBGImagePath"))->clear();
}

void OptionsWindow::HexCodeField_LostFocus() {
    auto* hex = child<QLineEdit>(QStringLiteral("HexCodeField"));
    const QColor colour = colourFromText(hex->text());
    settings_.set(keys::prefs::BGColor, colourText(colour));
    child<ColourSwatch>(QStringLiteral("Rectangle1"))->fill(colour);
    hex->setText(settings_.get(keys::prefs::BGColor));
    if (child<QLineEdit>(QStringLiteral("pBGImagePath"))->text().isEmpty()) {
        auto* sample = child<ColourSwatch>(QStringLiteral("Rectangle6"));
        sample->show();
        sample->fill(colour);
    }
}

void OptionsWindow::ParseCSS() {
    platform::guarded(QStringLiteral("Error in ParseCSS"), false, [this] {
        const QFileInfo file(cssFile_);
        if (cssFile_.isEmpty() || !file.exists() || !file.isFile())
            return false;
        auto* popA = child<QComboBox>(QStringLiteral("CSSapop"));
        auto* popB = child<QComboBox>(QStringLiteral("CSSbPop"));
        auto* popD = child<QComboBox>(QStringLiteral("CSSdpop"));
        // A later parse keeps the classes chosen before it where it can.
        if (passedWindowFirstShot_) {
            cssA_ = popA->currentText();
            cssB_ = popB->currentText();
            cssD_ = popD->currentText();
        }
        const std::optional<QString> sheet = platform::readTextFile(cssFile_);
        if (!sheet || sheet->isEmpty())
            return false;
        cssStyles_ = styleSheetClasses(*sheet);
        loadingCss_ = true;
        for (QComboBox* pop : {popA, popB, popD}) {
            pop->clear();
            pop->addItems(cssStyles_.split(u':'));
        }
        loadingCss_ = false;
        LoadCSS();
        return true;
    });
}

void OptionsWindow::LoadCSS() {
    platform::guarded(QStringLiteral("Error in LoadCSS"), false, [this] {
        const QList<std::pair<QString, QStringList>> blocks = {
            {QStringLiteral("CSSapop"), {"pHB", "pHI", "pHU", "pHFr", "pHA", "pHS", "pHFt"}},
            {QStringLiteral("CSSbPop"), {"pFB", "pFI", "pFU", "pFFr", "pFA", "pFS", "pFFt"}},
            {QStringLiteral("CSSdpop"), {"pRB", "pRI", "pRU", "pRFr", "pRA", "pRS", "pRFt"}},
        };
        const QString* remembered[] = {&cssA_, &cssB_, &cssD_};
        // The selections made here are not the user's.
        loadingCss_ = true;
        for (int n = 0; n < 3; ++n) {
            auto* pop = child<QComboBox>(blocks[n].first);
            const QString& chosen = *remembered[n];
            const bool hasClass = !chosen.isEmpty() &&
                                  chosen.compare(QStringLiteral("none"), Qt::CaseInsensitive) != 0;
            if (hasClass) {
                const int found = pop->findText(chosen, Qt::MatchFixedString);
                pop->setCurrentIndex(found >= 0 ? found : 0);
            } else {
                pop->setCurrentIndex(0);
            }
            for (const QString& name : blocks[n].second)
                child<QWidget>(name)->setEnabled(!hasClass);
        }
        loadingCss_ = false;
        passedWindowFirstShot_ = true;
        return true;
    });
    loadingCss_ = false;
}

void OptionsWindow::classPopChanged() {
    if (!passedWindowFirstShot_ || loadingCss_)
        return;
    cssA_ = child<QComboBox>(QStringLiteral("CSSapop"))->currentText();
    cssB_ = child<QComboBox>(QStringLiteral("CSSbPop"))->currentText();
    cssD_ = child<QComboBox>(QStringLiteral("CSSdpop"))->currentText();
    LoadCSS();
}

QList<OptionRow> OptionsWindow::lookRows() {
    namespace wb = widgets::bind;
    namespace sc = keys::shoppingcart;
    namespace pr = keys::prefs;
    QList<OptionRow> rows = {
        {1, 0,
         bind::hook(
             [this](const settings::Settings& s) {
                 child<ColourSwatch>(QStringLiteral("TBGRect"))
                     ->fill(colourFromText(s.get(pr::TableBG)));
             },
             {})},
        {1, 13, wb::checkBox(QStringLiteral("pTBBGBox"), pr::TBBGBox)},
        {7, 6, wb::indexAsText(QStringLiteral("pTbBdrPop"), pr::TbBdrPop)},
        {13, 12, wb::text(QStringLiteral("pBGImagePath"), pr::BGIMagePath)},
        {15, 0, bind::hook([this](const settings::Settings&) { showPageColours(); }, {})},
        {25, 0,
         bind::hook(
             [this](const settings::Settings& s) {
                 icellbg_ = s.get(pr::cellbG);
                 child<ColourSwatch>(QStringLiteral("Rectangle7"))->fill(colourFromText(icellbg_));
             },
             {})},
        {25, 26, wb::itemText(QStringLiteral("CellAlignPop"), pr::CellAlign)},
        {25, 26, bind::cellSpacing(QStringLiteral("CellPadPop"), pr::CellPad)},
        {25, 26, bind::cellSpacing(QStringLiteral("CellSpacePop"), pr::CellSpace)},
        {0, 26, bind::hook({}, [this](settings::Settings& s) { s.set(pr::cellbG, icellbg_); })},
        {25, 26, wb::checkBox(QStringLiteral("CellHWBox"), pr::cellhw)},
        {26, 0, wb::text(QStringLiteral("HexCodeField"), pr::BGColor)},
        {32, 31, bind::albumCount(QStringLiteral("fNumberAlbumImg"), pr::NumberAlbumImg)},
        {34, 33, wb::checkBox(QStringLiteral("ProductTableBorderBox"), sc::ProductTableBorder)},
        {34, 33, wb::text(QStringLiteral("fProductSpanningText"), pr::ProductSpanningText)},
        {39, 38, wb::text(QStringLiteral("fCSSURL"), sc::CSSURL)},
        {39, 38, wb::checkBox(QStringLiteral("fCSSBox"), sc::CSSbox)},
        {39, 38,
         bind::hook(
             [this](const settings::Settings& s) {
                 cssFile_ = s.get(sc::CSSPath);
                 cssStyles_ = s.get(sc::CSSstyles);
                 cssA_ = s.get(sc::CssA);
                 cssB_ = s.get(sc::CssB);
                 cssD_ = s.get(sc::CssD);
                 ParseCSS();
             },
             [this](settings::Settings& s) {
                 if (!cssFile_.isEmpty() && QFileInfo::exists(cssFile_))
                     s.set(sc::CSSPath, QFileInfo(cssFile_).absoluteFilePath());
                 s.set(sc::CSSstyles, cssStyles_);
             })},
        // Without a style sheet read, the pop-ups offer no classes and the
        // stored ones are kept.
        {0, 39,
         bind::hook(
             {},
             [this](settings::Settings& s) {
                 const bool read = passedWindowFirstShot_;
                 s.set(sc::CssA,
                       read ? child<QComboBox>(QStringLiteral("CSSapop"))->currentText() : cssA_);
                 s.set(sc::CssB,
                       read ? child<QComboBox>(QStringLiteral("CSSbPop"))->currentText() : cssB_);
                 s.set(sc::CssD,
                       read ? child<QComboBox>(QStringLiteral("CSSdpop"))->currentText() : cssD_);
             })},
    };
    return rows;
}

} // namespace merxly::ui::options
