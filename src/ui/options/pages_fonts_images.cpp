// The fonts, image options and templates and logo pages.
#include "ui/options/option_controls.h"
#include "ui/options/options_window.h"

#include "model/file_types.h"
#include "platform/file_io.h"
#include "platform/guarded.h"
#include "platform/user_interaction.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/header_footer.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/run_values.h"
#include "settings/keys/page/template_colours.h"
#include "settings/keys/page/text_styles.h"
#include "settings/keys/page/thumbnails.h"
#include "settings/keys/watermark.h"
#include "site/pages/logo.h"
#include "site/pages/page_template.h"
#include "ui/editor/product_editor.h"
#include "ui/options/custom_logo_win.h"
#include "ui/widgets/edit_fields.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <utility>

namespace merxly::ui::options {

namespace wb = widgets::bind;
namespace sc = keys::shoppingcart;
namespace pr = keys::prefs;

namespace {

// One text whose look page 13 sets: the description, the text above the
// product table and the text below it.
struct TextFormat {
    // The heading of the group box for this text.
    const char* title;
    const char* prefix; // control names: prefix + "B", "I", "U", "Fr", "A", "S", "Ft"
    // The complete control name of the style popup, not a part to be joined to the prefix.
    const char* classPop;
    // The keys behind the check boxes, in the order Bold, Italic, Underline.
    settings::Key<bool> bold, italic, underline;
    // The four popup choices, each held as text. All four have the same type, so two of them
    // swapped in the table below would still compile and would store, say, the font under the
    // size.
    settings::Key<QString> format, align, size, font;
};

// The list is built on the first call and not at program start, so it does not depend on the keys
// of other source files being initialised earlier. It then lives until the program ends, which
// keeps the references handed out valid. Its order has to match choices[] in buildFontsPage().
const QList<TextFormat>& textFormats() {
    static const QList<TextFormat> formats = {
        {"Format the Description Text (for each product)", "pR", "CSSdpop", pr::rb, pr::RI, pr::RU,
         pr::Rfr, pr::Ra, pr::Rs, pr::rft},
        {"Format the Above Text", "pH", "CSSapop", pr::HB, pr::HI, pr::HU, pr::Hfr, pr::Ha, pr::Hs,
         pr::Hft},
        {"Format Below Text", "pF", "CSSbPop", pr::FB, pr::FI, pr::FU, pr::FFr, pr::Fa, pr::Fs,
         pr::FFt},
    };
    return formats;
}

// Joins the prefix and a part: "pH" with "Fr" gives "pHFr", the format popup of the text above the
// table.
QString controlName(const TextFormat& text, const char* part) {
    return QLatin1String(text.prefix) + QLatin1String(part);
}

// Gives 22 entries: "none" at 0, "1" to "7" at 1 to 7, "+1" to "+7" at 8 to 14 and "-1" to "-7" at
// 15 to 21. The choice is kept as an index, so "+3" is 10; inserting or moving an entry would
// change the meaning of sizes already saved.
QStringList sizeItems() {
    QStringList items = {QStringLiteral("none")};
    for (const char* sign : {"", "+", "-"})
        for (int n = 1; n <= 7; ++n)
            items.append(QLatin1String(sign) + QString::number(n));
    return items;
}

} // namespace

// Has to run before fontImageRows(), which takes the pointers to the logo, template and height
// controls created here.
void OptionsWindow::buildFontImagePages() {
    buildFontsPage();
    buildImageOptionsPage();
    buildTemplateLogoPage();
}

// Page 13 "Fonts".
void OptionsWindow::buildFontsPage() {
    auto* outer = new QVBoxLayout(page(13));
    outer->setSpacing(4);
    // In the order of textFormats().
    ClassChoice* const choices[] = {&descriptionClass_, &aboveClass_, &belowClass_};
    // Counts up once per text, so the three groups are named GroupBoxX(29) to GroupBoxX(31).
    int groupNumber = 29;
    // The index n selects both the text and its ClassChoice. A fourth entry in textFormats() would
    // read past the end of choices[] unless a member is added there as well.
    for (qsizetype n = 0; n < textFormats().size(); ++n) {
        const TextFormat& text = textFormats()[n];
        // A reference to the member's own list, so the appends below fill the ClassChoice itself.
        // It ends up with seven controls: three check boxes, then format, align, size and font.
        QList<QWidget*>& formats = choices[n]->formats;
        auto* box =
            group(QStringLiteral("GroupBoxX(%1)").arg(groupNumber++), QLatin1String(text.title));
        outer->addWidget(box);
        auto* grid = new QGridLayout(box);
        grid->setVerticalSpacing(3);
        auto* styles = new QHBoxLayout;
        const struct {
            const char* part;
            const char* caption;
            settings::Key<bool> key;
        } styleBoxes[] = {{"B", "Bold", text.bold},
                          {"I", "Italic", text.italic},
                          {"U", "Underline", text.underline}};
        // Appending first and then placing formats.last() puts the same widget into the list and
        // the layout without another variable.
        for (const auto& style : styleBoxes) {
            formats.append(
                bound(checkBox(controlName(text, style.part), QLatin1String(style.caption)),
                      wb::checkBox(style.key)));
            styles->addWidget(formats.last());
        }
        styles->addSpacing(20);
        styles->addWidget(label({}, QStringLiteral("Format:")));
        // The position in the popup is what gets stored, so the entries may be reworded but not
        // reordered: "Heading 3" stays 3, and "None" comes last at 8, unlike in the other popups,
        // where the neutral choice is 0.
        formats.append(
            bound(popup(controlName(text, "Fr"),
                        {QStringLiteral("Paragraph (P)"), QStringLiteral("Heading 1   (H1)"),
                         QStringLiteral("Heading 2   (H2)"), QStringLiteral("Heading 3   (H3)"),
                         QStringLiteral("Heading 4   (H4)"), QStringLiteral("Heading 5   (H5)"),
                         QStringLiteral("Heading 6   (H6)"), QStringLiteral("Preformatted (Pre)"),
                         QStringLiteral("None")}),
                  wb::indexAsText(text.format)));
        styles->addWidget(formats.last());
        styles->addStretch();
        grid->addLayout(styles, 0, 0, 1, 6);
        grid->addWidget(label({}, QStringLiteral("Align:")), 1, 0);
        formats.append(
            bound(popup(controlName(text, "A"), {QStringLiteral("None"), QStringLiteral("Center"),
                                                 QStringLiteral("Right"), QStringLiteral("Left")}),
                  wb::indexAsText(text.align)));
        grid->addWidget(formats.last(), 1, 1);
        grid->addWidget(label({}, QStringLiteral("Size:")), 1, 2);
        formats.append(
            bound(popup(controlName(text, "S"), sizeItems()), wb::indexAsText(text.size)));
        grid->addWidget(formats.last(), 1, 3);
        grid->addWidget(label({}, QStringLiteral("Font:")), 1, 4);
        // The entries are complete font lists with fallbacks, but the key still receives only the
        // position.
        formats.append(bound(
            popup(controlName(text, "Ft"),
                  {QStringLiteral("Default Font"), QStringLiteral("Arial, Helvetica, sans-serif"),
                   QStringLiteral("Times New Roman, Times, serif"),
                   QStringLiteral("Courier New, Courier, mono"),
                   QStringLiteral("Georgia, Times New Roman, Times, serif"),
                   QStringLiteral("Verdana, Arial, Helvetica, sans-serif")}),
            wb::indexAsText(text.font)));
        grid->addWidget(formats.last(), 1, 5);
        grid->addWidget(label({}, QStringLiteral("Override by using the following CSS style")), 2,
                        0, 1, 3);
        // Starts with "none" alone. It is left out of formats, because it is the alternative to
        // those controls and is held separately in pop.
        QComboBox* classes = popup(QLatin1String(text.classPop), {QStringLiteral("none")});
        choices[n]->pop = classes;
        classes->setMinimumWidth(140);
        grid->addWidget(classes, 2, 3, 1, 3, Qt::AlignLeft);
        grid->setColumnStretch(5, 1);
        // Connected after the popup has its first entry, since adding an item to an empty combo
        // box changes the current index and would call classPopChanged() in the middle of
        // building. The three popups share this one slot.
        connect(classes, &QComboBox::currentIndexChanged, this, &OptionsWindow::classPopChanged);
    }
    outer->addStretch();
}

// Page 15 "Image options".
void OptionsWindow::buildImageOptionsPage() {
    auto* outer = new QVBoxLayout(page(15));
    auto* images = group(QStringLiteral("GroupBoxX(16)"), QStringLiteral("Image Options"));
    outer->addWidget(images);
    auto* grid = new QGridLayout(images);
    grid->addWidget(label({},
                          QStringLiteral("Image options lets you specify the final height for "
                                         "images and thumbnails (scales final images to those "
                                         "sizes), and alignment for thumbnails."),
                          true),
                    0, 0, 1, 4);
    grid->addWidget(label({}, QStringLiteral("Thumbnail Alignment:")), 1, 0);
    grid->addWidget(bound(popup(QStringLiteral("pTmbAlnPop"),
                                {QStringLiteral("None"), QStringLiteral("Center"),
                                 QStringLiteral("Right"), QStringLiteral("Left")}),
                          wb::indexAsText(pr::TmbAlnPop)),
                    1, 1, Qt::AlignLeft);
    grid->addWidget(label({}, QStringLiteral("Thumbnail Picture  Border:")), 2, 0);
    // The entries are ordered so that the index equals the border width: "0 (none)" is at 0 and
    // "6" at 6. A width added in between would break that match.
    grid->addWidget(bound(popup(QStringLiteral("pTmbBdrPop"),
                                {QStringLiteral("0 (none)"), QStringLiteral("1"),
                                 QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                 QStringLiteral("5"), QStringLiteral("6")}),
                          wb::indexAsText(pr::TmbBdrPop)),
                    2, 1, Qt::AlignLeft);
    grid->addWidget(bound(enabler(Enabler::ImageHeight,
                                  checkBox(QStringLiteral("ImgHeightBox"),
                                           QStringLiteral("Scale full Size Images to Height"))),
                          wb::checkBox(pr::ImgHeight)),
                    3, 0);
    // Sets the member and a short local name in one statement. The member is needed later, when
    // fontImageRows() binds the field to ImgHeightSize; there is no bound() call here.
    auto* height = imageHeight_ =
        enabled(Enabler::ImageHeight,
                named(new widgets::EditNumField, QStringLiteral("ImgHeightSizeField")));
    // The same default is written by a hook in fontImageRows() when the setting is empty, so the
    // two numbers have to be changed together.
    height->setText(QStringLiteral("600"));
    height->setFixedWidth(70);
    grid->addWidget(height, 3, 1, Qt::AlignLeft);
    grid->addWidget(label({}, QStringLiteral("pixels")), 3, 2);
    grid->addWidget(label({}, QStringLiteral("Enter the Thumbnail images Height :")), 4, 0);
    auto* thumb = thumbHeight_ = named(new widgets::EditNumField, QStringLiteral("pThumbField"));
    // Also repeated in fontImageRows(), as the default for an empty ThumbField. This field has no
    // enabler, as the thumbnail height does not depend on a check box.
    thumb->setText(QStringLiteral("125"));
    thumb->setFixedWidth(70);
    grid->addWidget(thumb, 4, 1, Qt::AlignLeft);
    grid->addWidget(label({}, QStringLiteral("pixels")), 4, 2);
    grid->addWidget(
        bound(enabler(Enabler::FrameImage, checkBox(QStringLiteral("fFrameImage"),
                                                    QStringLiteral("Add a frame to Images"))),
              wb::checkBox(sc::FrameImage)),
        5, 0);
    // Bound with index() and not with indexAsText() as the popups above, so the binding has to be
    // chosen to suit the key when a popup is copied from here.
    grid->addWidget(bound(enabled(Enabler::FrameImage,
                                  popup(QStringLiteral("fFrameImageType"),
                                        {QStringLiteral("Frame 1"), QStringLiteral("Frame 2"),
                                         QStringLiteral("Frame 3"), QStringLiteral("Frame 4"),
                                         QStringLiteral("Frame 5")})),
                          wb::index(sc::FrameImageType)),
                    5, 1, Qt::AlignLeft);
    grid->setColumnStretch(3, 1);

    auto* watermark = group(QStringLiteral("fWatermarkGroup"), QStringLiteral("Watermark images"));
    outer->addWidget(watermark);
    outer->addStretch();
    auto* column = new QVBoxLayout(watermark);
    column->addWidget(label({},
                            QStringLiteral("Watermarking overlays the images with a text or "
                                           "another image."),
                            true));
    auto* row = new QHBoxLayout;
    // Kept in a variable because the launcher below takes the box as its last argument, besides
    // being tied to it through Enabler::Watermark.
    QCheckBox* watermarkBox =
        bound(enabler(Enabler::Watermark, checkBox(QStringLiteral("fWatermarkBox"),
                                                   QStringLiteral("Enable Watermark Images"))),
              wb::checkBox(sc::WATERMARKBox));
    row->addWidget(watermarkBox);
    row->addWidget(
        enabled(Enabler::Watermark,
                launcher(QStringLiteral("fWatermarkButton"), QStringLiteral("Configure watermark"),
                         QStringLiteral("watermark"), watermarkBox)));
    row->addStretch();
    column->addLayout(row);
    column->addWidget(bound(
        enabled(Enabler::Watermark, checkBox(QStringLiteral("fWatermarkFullsize"),
                                             QStringLiteral("Only Watermark Full Size Images (not "
                                                            "thumbnails)"))),
        wb::checkBox(sc::WatermarkFullsize)));
}

// Page 18 "Templates / Logo".
void OptionsWindow::buildTemplateLogoPage() {
    auto* outer = new QVBoxLayout(page(18));
    auto* logo = group(QStringLiteral("GroupBoxX(19)"), QStringLiteral("Logo Options"));
    outer->addWidget(logo);
    auto* logoGrid = new QGridLayout(logo);
    logoGrid->addWidget(
        label({}, QStringLiteral("A logo is shown by default at the bottom of each page.")), 0, 0,
        1, 3);
    // Created before the logo popup is connected and before showLogo() is called, because
    // pLogoPop_Change() works on this label.
    logoCanvas_ = named(new QLabel, QStringLiteral("CreatedCanvas"));
    // The fixed size keeps the page from shifting when logos of different sizes are shown.
    logoCanvas_->setFixedSize(274, 106);
    logoCanvas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    logoGrid->addWidget(logoCanvas_, 1, 2, 2, 1, Qt::AlignTop);
    logoGrid->addWidget(label({}, QStringLiteral("Show the Logo")), 1, 0);
    // The order is relied on elsewhere: pLogoPop_Change() treats 0 as "Yes" and 1 as "No", and the
    // save hook in fontImageRows() tests for 2 as "Custom".
    logoPop_ = popup(QStringLiteral("pLogoPop"),
                     {QStringLiteral("Yes"), QStringLiteral("No"), QStringLiteral("Custom")});
    logoGrid->addWidget(logoPop_, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    logoGrid->addWidget(label({}, QStringLiteral("Use a Custom Logo")), 2, 0, Qt::AlignTop);
    QPushButton* configure = button(QStringLiteral("CustomButton"), QStringLiteral("Configure"));
    logoGrid->addWidget(configure, 2, 1, Qt::AlignLeft | Qt::AlignTop);
    logoGrid->setColumnStretch(2, 1);
    // Connected once the entries are in, so filling the popup does not run the handler. Later
    // changes of the index run it, whether they come from the user or from code.
    connect(logoPop_, &QComboBox::currentIndexChanged, this, &OptionsWindow::pLogoPop_Change);
    // Opens the logo window whatever the popup says, so a custom logo can be prepared before it is
    // chosen.
    connect(configure, &QPushButton::clicked, this,
            [this] { CustomLogoWin::open(settings_, *this); });
    showLogo(site::pages::builtInLogo());

    auto* templates = group(QStringLiteral("GroupBoxX(23)"), QStringLiteral("Template"));
    outer->addWidget(templates);
    outer->addStretch();
    auto* templateGrid = new QGridLayout(templates);
    templateGrid->addWidget(label({},
                                  QStringLiteral("Templates allow you to apply an existing "
                                                 "site design to your dEder."),
                                  true),
                            0, 0, 1, 3);
    // Makes the two buttons exclusive, so checking one unchecks the other. The group object
    // belongs to the group box and is deleted with it.
    auto* choice = new QButtonGroup(templates);
    basicTemplate_ = radio(QStringLiteral("pBasicBox"), QStringLiteral("Basic"));
    customTemplate_ = radio(QStringLiteral("pcustomBox"), QStringLiteral("Custom"));
    choice->addButton(basicTemplate_);
    choice->addButton(customTemplate_);
    templateGrid->addWidget(basicTemplate_, 1, 0);
    templateGrid->addWidget(customTemplate_, 2, 0);
    QPushButton* select =
        button(QStringLiteral("CustomTemplateButton"), QStringLiteral("Select Custom"));
    templateGrid->addWidget(select, 2, 1);
    templatePath_ = named(new QLineEdit, QStringLiteral("pCustomPathField"));
    // The path cannot be typed in. It is set by CustomTemplateButton_Action(), which tests the
    // file first, or by loading the settings.
    templatePath_->setEnabled(false);
    templateGrid->addWidget(templatePath_, 3, 0, 1, 3);
    templateGrid->addWidget(label({}, QStringLiteral("Use a file to use as the template.")), 4, 0,
                            1, 3);
    templateGrid->setColumnStretch(2, 1);
    connect(select, &QPushButton::clicked, this, &OptionsWindow::CustomTemplateButton_Action);
    // toggled() reports both directions and also changes made by code, hence the test for on. The
    // file is asked for only while no path is known, so switching between Basic and Custom later
    // brings up no dialog.
    connect(customTemplate_, &QRadioButton::toggled, this, [this](bool on) {
        if (on && templatePath_->text().isEmpty())
            CustomTemplateButton_Action();
    });
}

// Lets the user choose a template and takes it over only once it has been read and tested. It runs
// from the button and also when "Custom" is checked without a path.
void OptionsWindow::CustomTemplateButton_Action() {
    const auto chosen = platform::interaction().chooseOpenFile(
        QStringLiteral("Select your template file"),
        model::FileTypes::dialogFilters(QStringLiteral("anytype")));
    // A cancelled dialog ends here, with the path and the radio buttons left as they are.
    if (!chosen)
        return;
    // The file is checked before the window takes it: a template without
    // its markers leaves the previous one in place.
    const std::optional<QString> text = platform::readTextFile(*chosen);
    // An unreadable file and one without markers get the same message. The order of the test
    // matters, because the text may be examined only if reading succeeded.
    if (!text || site::pages::cutTemplate(*text).lacksMarkers()) {
        platform::showMessage(site::pages::missingMarkersMessage());
        // With no earlier template to keep, the choice goes back to Basic. If a path is already
        // there, Custom stays checked with that file.
        if (templatePath_->text().isEmpty())
            basicTemplate_->setChecked(true);
        return;
    }
    // The absolute path still finds the file when the working directory changes. It is set before
    // the radio button on purpose: checking Custom with an empty path would call this method again
    // from the toggled() handler and open a second dialog.
    templatePath_->setText(QFileInfo(*chosen).absoluteFilePath());
    customTemplate_->setChecked(true);
    // Closes a product editor only if there is one; existing() returning null means there is
    // nothing to do.
    if (QWidget* editor = editor::ProductEditor::existing())
        editor->close();
}

// Matches the preview to the popup: hidden for "No", the built-in logo for "Yes", the stored
// picture for "Custom".
void OptionsWindow::pLogoPop_Change() {
    platform::guarded(QStringLiteral("Error in pLogoPop in main"), false, [this] {
        QLabel* canvas = logoCanvas_;
        switch (logoPop_->currentIndex()) {
        case 1:
            canvas->hide();
            break;
        case 0:
            // Drawn again each time because the canvas may still hold the custom picture from an
            // earlier choice. It also has to be shown again after "No" has hidden it.
            showLogo(site::pages::builtInLogo());
            canvas->show();
            break;
        default: {
            // The picture comes from the settings. A null image means none is stored yet, and then
            // the logo window is opened so that the user can supply one.
            const QImage custom = settings_.picture(keys::prefs::CustomLogoCanvas);
            if (custom.isNull())
                CustomLogoWin::open(settings_, *this);
            showLogo(custom);
            canvas->show();
        }
        }
        return true;
    });
}

// Lists what is loaded and saved for the image heights, the logo and the template. Controls that
// went through bound() while building have no row here. Hooks take a load function and a save
// function, and an empty one means nothing is done on that side.
QList<OptionRow> OptionsWindow::fontImageRows() {
    QList<OptionRow> rows;
    // The template's path is filled before its radio buttons: choosing
    // "Custom" without a path asks for the template.
    rows.append({4, 3, wb::text(templatePath_, pr::CustomPathField)});
    rows.append({4, 3, wb::checkBox(customTemplate_, pr::CustomBox)});
    rows.append({4, 3, wb::checkBox(basicTemplate_, pr::BasicBox)});
    // Empty heights get their defaults as soon as the window opens.
    rows.append({8, 0,
                 bind::hook(this,
                            [this](const settings::Settings&) {
                                // The hook receives its settings as const, so the default is
                                // written through the member settings_. It goes into the setting
                                // and not into the field, so that the thumbHeight_ row after it
                                // picks up the 125.
                                if (settings_.get(pr::ThumbField).isEmpty())
                                    settings_.set(pr::ThumbField, QStringLiteral("125"));
                            },
                            {})});
    rows.append({8, 7, wb::text(thumbHeight_, pr::ThumbField)});
    // Setting the index from the stored value can itself run pLogoPop_Change(), so the preview
    // follows a loaded choice without a further step.
    rows.append({10, 9, wb::indexAsText(logoPop_, pr::LogoPop)});
    rows.append({16, 0,
                 bind::hook(this,
                            [this](const settings::Settings& s) {
                                // Decides by BasicBox alone, so one of the two buttons ends up
                                // checked even if both stored flags are false. In that case it is
                                // Custom, and with an empty path the toggled() handler then asks
                                // for a file.
                                const bool basic = s.get(pr::BasicBox);
                                (basic ? basicTemplate_ : customTemplate_)->setChecked(true);
                            },
                            {})});
    rows.append({17, 0,
                 bind::hook(this,
                            [this](const settings::Settings&) {
                                // Works like the thumbnail hook: an empty height becomes 600 in
                                // the settings before the imageHeight_ row that follows reads it.
                                if (settings_.get(pr::ImgHeightSize).isEmpty())
                                    settings_.set(pr::ImgHeightSize, QStringLiteral("600"));
                            },
                            {})});
    rows.append({17, 16, wb::text(imageHeight_, pr::ImgHeightSize)});
    // Acts only on saving. The picture is written just for "Custom", so saving with "Yes" or "No"
    // leaves a stored custom logo in place for when it is chosen again.
    rows.append({0, 24, bind::hook(this, {}, [this](settings::Settings& s) {
                     if (logoPop_->currentIndex() == 2)
                         s.setPicture(pr::CustomLogoCanvas, logoPicture_);
                 })});
    rows.append({27, 0,
                 bind::hook(this,
                            [this](const settings::Settings& s) {
                                // Without a path to a custom logo the preview falls back to the
                                // built-in one, whatever picture the canvas was given before.
                                if (s.get(pr::CustomLogoPath).isEmpty())
                                    showLogo(site::pages::builtInLogo());
                            },
                            {})});
    return rows;
}

} // namespace merxly::ui::options
