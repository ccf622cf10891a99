/*
 * Runs the watermark configuration window: it lays out the tabs and the preview, ties the controls
 * to settings and redraws a sample picture as the user edits. The settings are loaded into the
 * controls at opening; from then on a redraw copies the controls into a temporary settings copy,
 * renders from it and writes the resulting positions back into their fields. Of the real settings,
 * a redraw changes only those of the frame; the other bound values wait for Save. While
 * windowOpening_ is set, the controls' change signals cause no redraw. The controls must exist
 * before the bindings are made, because these keep pointers to them.
 */
#include "ui/watermark/watermark_window.h"

#include "base/hex_colour.h"
#include "imaging/watermark/saved_setups.h"
#include "platform/app_paths.h"
#include "platform/user_interaction.h"
#include "settings/keys/watermark.h"
#include "settings/watermark_settings.h"
#include "ui/watermark/watermark_widgets.h"
#include "ui/widgets/anchored_placement.h"
#include "ui/widgets/discard_edits.h"
#include "ui/widgets/layout_font.h"
#include "ui/widgets/month_calendar.h"
#include "ui/widgets/window_keys.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <exception>

using merxly::base::colour::fromHexText;
using merxly::base::colour::toHexText;
using merxly::settings::Key;
using merxly::settings::Settings;
using merxly::ui::widgets::AnchoredPlacement;
using merxly::ui::widgets::SettingBinding;

namespace merxly::ui::watermark {
namespace {

namespace wk = keys::WaterVars;
namespace fk = keys::FrameVars;
namespace bind = widgets::bind;

constexpr int L = AnchoredPlacement::Left;
constexpr int T = AnchoredPlacement::Top;
constexpr int R = AnchoredPlacement::Right;
constexpr int B = AnchoredPlacement::Bottom;
// Taken off the tab panel's 175 pixels, so the pages get 149. buildTabPanel also adds it to the
// page origin, which keeps the controls' rectangles in window coordinates if the height is
// changed.
constexpr int kTabBarHeight = 26;
// The size the rectangles below are laid out for. It is the window's opening size and its minimum
// too, so the window does not get smaller than its layout.
const QSize kDesign(600, 470);
const QSize kCanvasDesign(400, 200);
// Colour of the sample picture at opening. LoadControls puts it into backdrop_, whose colour the
// redraws then use; it has no setting, so each window starts with it again.
const QColor kBackdrop(147, 147, 147);
// Cyan 0.35, magenta 0.9, yellow 0.6, each channel one minus its component.
const QColor kBorderStart(166, 26, 102);
// Used both to write the file dates into their fields and to parse them in checkDate. The two uses
// have to agree, or a date filled in by the window itself would be refused.
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

// The settings hold a row number of this list, counted down each column before the next: 0 is
// Upper Left, 4 is Middle Center, 8 is Lower Right. Reordering the rows would change the meaning
// of stored positions.
const QStringList kPositions = {
    QStringLiteral("Upper Left"),   QStringLiteral("Middle Left"),   QStringLiteral("Lower Left"),
    QStringLiteral("Upper Center"), QStringLiteral("Middle Center"), QStringLiteral("Lower Center"),
    QStringLiteral("Upper Right"),  QStringLiteral("Middle Right"),  QStringLiteral("Lower Right")};
// Row 11, which buildTextLinePage selects at first, is 24. A new entry in the middle would shift
// the rows after it, and with them the choices that stored row numbers stand for.
const QStringList kSizes = {
    QStringLiteral("2"),   QStringLiteral("4"),   QStringLiteral("6"),   QStringLiteral("8"),
    QStringLiteral("10"),  QStringLiteral("12"),  QStringLiteral("14"),  QStringLiteral("16"),
    QStringLiteral("18"),  QStringLiteral("20"),  QStringLiteral("22"),  QStringLiteral("24"),
    QStringLiteral("28"),  QStringLiteral("36"),  QStringLiteral("48"),  QStringLiteral("60"),
    QStringLiteral("66"),  QStringLiteral("72"),  QStringLiteral("80"),  QStringLiteral("88"),
    QStringLiteral("100"), QStringLiteral("120"), QStringLiteral("150"), QStringLiteral("200"),
    QStringLiteral("250"), QStringLiteral("300"), QStringLiteral("350"), QStringLiteral("400")};
// The caller words the first row, which stands for no scaling. scalePop relies on that place: it
// treats each later row as scaling switched on.
QStringList scales(const QString& first) {
    return {first,
            QStringLiteral("25% of Picture"),
            QStringLiteral("50% of Picture"),
            QStringLiteral("75% of Picture"),
            QStringLiteral("85% of Picture"),
            QStringLiteral("100% of Picture")};
}
// The row numbers are fixed by effectPop, which uses 1 for shadow, 2 for bevel and 3 for emboss;
// the list and that function must change together.
const QStringList kEffects = {QStringLiteral("None"), QStringLiteral("Shadow"),
                              QStringLiteral("Bevel"), QStringLiteral("Emboss")};

// Makes the object names of controls that share a name and differ by a number: "StaticTextx" with
// 19 gives "StaticTextx(19)".
QString indexed(const char* name, int index) {
    return QStringLiteral("%1(%2)").arg(QString::fromLatin1(name)).arg(index);
}

// The layout's sizes, one pixel per point.
QFont smallFont(const QWidget*, int size) {
    return widgets::layoutFont(QStringLiteral("System"), size);
}

// --- conversions of this window's own controls ------------------------------

SettingBinding swatchColour(QWidget* control, Key<QString> key) {
    // The colour is kept as text, parsed on loading and written by toHexText on saving. The casts
    // are unchecked, so the control handed in has to be a ColourSwatch.
    return {control,
            [key](QWidget& w, const Settings& s) {
                static_cast<ColourSwatch&>(w).setColour(fromHexText(s.get(key)));
            },
            [key](const QWidget& w, Settings& s) {
                s.set(key, toHexText(static_cast<const ColourSwatch&>(w).colour()));
            }};
}

// A slider shows the setting moved by `offset`; only its field is read back.
SettingBinding sliderShows(QWidget* control, Key<qint32> key, int offset) {
    return {control,
            [key, offset](QWidget& w, const Settings& s) {
                // The sum is made in 64 bits and clamped to the range of int, so an extreme stored
                // number cannot overflow; the slider then limits it to its own range. With the
                // offset 90, a stored -45 puts the slider at 45.
                static_cast<QSlider&>(w).setValue(
                    int(std::clamp<qint64>(qint64(s.get(key)) + offset, INT_MIN, INT_MAX)));
            },
            {}};
}

// A slider that is the setting itself, with the label that shows its value.
SettingBinding frameSlider(QSlider* control, QLabel* valueLabel, Key<qint32> key) {
    return {control,
            [key, valueLabel](QWidget& w, const Settings& s) {
                auto& slider = static_cast<QSlider&>(w);
                slider.setValue(s.get(key));
                // The label takes the slider's value and not the setting's, because setValue
                // limits the number to the slider's range. A stored 400 on a slider that ends at
                // 250 shows 250.
                valueLabel->setText(QString::number(slider.value()));
            },
            [key](const QWidget& w, Settings& s) {
                s.set(key, static_cast<const QSlider&>(w).value());
            }};
}

// Loading goes by the stored row alone. Saving writes the row and also the number read from the
// row's text, so that row 11 is stored as 11 in the list setting and as 24 in the size setting.
SettingBinding sizePop(QWidget* control, Key<qint32> size, Key<qint32> list) {
    return {
        control,
        [list](QWidget& w, const Settings& s) { widgets::detail::setComboIndex(w, s.get(list)); },
        [size, list](const QWidget& w, Settings& s) {
            const auto& combo = static_cast<const QComboBox&>(w);
            s.set(list, combo.currentIndex());
            s.set(size, settings::decodeInteger(combo.currentText()));
        }};
}

// Loading selects by row number; the family name is not read back here. Saving writes both from
// the same choice, so the name setting holds the text of the stored row.
SettingBinding fontPop(QWidget* control, Key<qint32> index, Key<QString> name) {
    return {
        control,
        [index](QWidget& w, const Settings& s) { widgets::detail::setComboIndex(w, s.get(index)); },
        [index, name](const QWidget& w, Settings& s) {
            const auto& combo = static_cast<const QComboBox&>(w);
            s.set(index, combo.currentIndex());
            s.set(name, combo.currentText());
        }};
}

// The flag is derived from the row on every save, so the two cannot disagree afterwards: row 0
// stores 0 and false, row 2 (50%) stores 2 and true. Loading looks at the row only.
SettingBinding scalePop(QWidget* control, Key<qint32> index, Key<bool> flag) {
    return {
        control,
        [index](QWidget& w, const Settings& s) { widgets::detail::setComboIndex(w, s.get(index)); },
        [index, flag](const QWidget& w, Settings& s) {
            const int chosen = static_cast<const QComboBox&>(w).currentIndex();
            s.set(index, chosen);
            s.set(flag, chosen > 0);
        }};
}

// The last flag that is on wins when the window opens; saving sets exactly
// the chosen effect's flag.
SettingBinding effectPop(QWidget* control, Key<bool> shadow, Key<bool> bevel, Key<bool> emboss) {
    return {control,
            [=](QWidget& w, const Settings& s) {
                // The tests are separate on purpose of order: each later one overwrites the result
                // of those before it. With shadow and emboss both stored as true, row 3 is
                // selected, and the next save clears shadow.
                int chosen = 0;
                if (s.get(shadow))
                    chosen = 1;
                if (s.get(bevel))
                    chosen = 2;
                if (s.get(emboss))
                    chosen = 3;
                widgets::detail::setComboIndex(w, chosen);
            },
            [=](const QWidget& w, Settings& s) {
                const int chosen = static_cast<const QComboBox&>(w).currentIndex();
                s.set(shadow, chosen == 1);
                s.set(bevel, chosen == 2);
                s.set(emboss, chosen == 3);
            }};
}

// Two radio buttons for one Boolean: `on` stands for true.
SettingBinding radioPair(QRadioButton* on, QRadioButton* off, Key<bool> key) {
    return {on,
            [key, off](QWidget& w, const Settings& s) {
                // The checked button of a group cannot be unchecked: check
                // the one that is to be on.
                if (s.get(key))
                    static_cast<QRadioButton&>(w).setChecked(true);
                else
                    off->setChecked(true);
            },
            [key](const QWidget& w, Settings& s) {
                // Reading the first button is enough, since the two exclude each other, either as
                // siblings under one parent or as members of one button group.
                s.set(key, static_cast<const QRadioButton&>(w).isChecked());
            }};
}

// The frame kind: 0 or 1 selects its radio button; another stored value
// leaves the selection, and neither selected leaves the setting.
SettingBinding frameType(QRadioButton* first, QRadioButton* second) {
    return {first,
            [second](QWidget& w, const Settings& s) {
                // The number is compared exactly, with no fallback. buildFramesPage has already
                // checked the colour kind, so a value such as 5 leaves that button checked, and
                // the saving half below then stores 0.
                const qint32 type = s.get(fk::Frame_Type);
                if (type == 0)
                    static_cast<QRadioButton&>(w).setChecked(true);
                else if (type == 1)
                    second->setChecked(true);
            },
            [second](const QWidget& w, Settings& s) {
                if (static_cast<const QRadioButton&>(w).isChecked())
                    s.set(fk::Frame_Type, 0);
                else if (second->isChecked())
                    s.set(fk::Frame_Type, 1);
            }};
}

} // namespace

// Places controls given in window coordinates on a container whose top left
// corner lies at `origin` in the window.
struct Placer {
    // The helpers create their controls as children of this widget. Qt destroys them together with
    // it, so the pointers handed back are not to be deleted by whoever keeps them.
    QWidget* parent;
    AnchoredPlacement* placement;
    QPoint origin;

    // Names and places a control that the caller has already created with its parent, then returns
    // the same pointer with its full type, so that the result can be stored or used in the same
    // expression.
    template <typename W>
    W* operator()(W* widget, const QString& name, QRect rect, int anchors = 0) const {
        widget->setObjectName(name);
        // Subtracting the origin turns window coordinates into the container's own. In the top
        // strip, whose origin is (7, -1), a control given at (12, 1) lands at (5, 2).
        placement->place(widget, rect.translated(-origin), anchors);
        return widget;
    }
    QLabel* label(const QString& name, const QString& text, QRect rect, int anchors = 0,
                  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) const {
        auto* l = (*this)(new QLabel(text, parent), name, rect, anchors);
        // QLabel otherwise guesses the format from the text; plain text makes sure a caption with
        // markup characters is shown as written.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(align);
        return l;
    }
    QComboBox* pop(const QString& name, const QStringList& items, QRect rect,
                   int anchors = 0) const {
        auto* combo = (*this)(new QComboBox(parent), name, rect, anchors);
        combo->addItems(items);
        return combo;
    }
    QPushButton* button(const QString& name, const QString& text, QRect rect,
                        int anchors = 0) const {
        auto* b = (*this)(new QPushButton(text, parent), name, rect, anchors);
        b->setAutoDefault(false);
        return b;
    }
    QLineEdit* field(const QString& name, const QString& text, QRect rect, int anchors = 0) const {
        return (*this)(new QLineEdit(text, parent), name, rect, anchors);
    }
    QCheckBox* check(const QString& name, const QString& text, QRect rect, int anchors = 0) const {
        return (*this)(new QCheckBox(text, parent), name, rect, anchors);
    }
    ColourSwatch* swatch(const QString& name, const QColor& colour, QRect rect,
                         int anchors = 0) const {
        return (*this)(new ColourSwatch(colour, parent), name, rect, anchors);
    }
    // The range starts at 0, so a setting that can be negative is shifted by the caller, as the
    // rotation is by 90. With tracking off, valueChanged comes when the handle is let go, which
    // makes one redraw of a whole drag instead of one for each step.
    QSlider* slider(const QString& name, int maximum, int value, int page, bool tracking,
                    QRect rect) const {
        auto* s = (*this)(new QSlider(Qt::Horizontal, parent), name, rect);
        // The range has to come before the value: a new QSlider ends at 99, so the transparency
        // slider's starting value of 100 would be cut to 99.
        s->setRange(0, maximum);
        s->setValue(value);
        s->setSingleStep(1);
        s->setPageStep(page);
        s->setTracking(tracking);
        return s;
    }
    // The bold, italic and underline buttons are made with toggle on. They then keep a checked
    // state, which bindingRows stores in the same way as a check box's.
    QToolButton* bevel(const QString& name, const QString& text, QRect rect, int anchors = 0,
                       bool toggle = false) const {
        auto* b = (*this)(new QToolButton(parent), name, rect, anchors);
        b->setText(text);
        b->setCheckable(toggle);
        return b;
    }
};

// The steps depend on each other: build creates the controls and collects the enabling_ rows, the
// bindings take the control pointers, and LoadControls fills the controls through the bindings.
// The colour dialog, the renderer and the modal run are held as callable members, and the methods
// below go through them instead of calling the functions directly.
WatermarkWindow::WatermarkWindow(settings::Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings), chooseColour_([this](const QColor& start) {
          return QColorDialog::getColor(start, this, QStringLiteral("Select a Color"));
      }),
      render_([](const QImage& field, const imaging::WatermarkSettings& s,
                 const imaging::WatermarkPositions& previous) {
          return imaging::WaterMarkImg(field, s, previous);
      }),
      runModal_(showModal) {
    setObjectName(QStringLiteral("watermark"));
    // Qt deletes the window once it has closed, so it has to be created with new, and a pointer
    // kept elsewhere is not valid after the close.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("WaterMark Configuration"));
    resize(kDesign);
    setMinimumSize(kDesign);
    setMaximumSize(2000, 2000);
    setFont(widgets::layoutFont(QStringLiteral("System"), 12));
    build();
    bindings_ = std::make_unique<widgets::SettingBindings>(*this, bindingRows());
    for (const Enabling& row : enabling_)
        widgets::enableWith(*row.box, row.controls);
    LoadControls();
    // The frame's settings are stored as they change and Cancel keeps them:
    // the edits are what Save would store besides them.
    edits_ = new widgets::EditGuard(*this, [this, opened = previewSettings()] {
        const Settings now = previewSettings();
        Settings then = opened;
        // Copies the present frame values into the snapshot before the comparison, which takes
        // them out of it. Moving only the frame width slider gives no difference; changing a text
        // line does.
        followFrame(now, then);
        return now != then;
    });
}

WatermarkWindow::~WatermarkWindow() = default;

// Builds the table that loadAll and saveAll work through; a row ties a control to one or more
// settings. It has to run after build, because the rows copy the control pointers as they are at
// that moment. A control without a row is neither loaded nor stored by the bindings.
QList<SettingBinding> WatermarkWindow::bindingRows() const {
    QList<SettingBinding> rows;
    // The two text lines, each with its own position, and the preview's
    // mode after the first.
    const struct {
        // One set of keys for a text line. The initialisers below are matched by position, and
        // many neighbours have the same type, so swapping two of them, such as bold and italic,
        // would still compile and store the values under each other's keys.
        Key<QString> text;
        Key<qint32> size, sizeList, font;
        Key<QString> fontName;
        Key<bool> bold, italic, underline;
        Key<QString> colour;
        Key<qint32> position, rotation, transparency;
        Key<QString> x, y;
        Key<bool> custom;
        Key<qint32> scalePop;
        Key<bool> scale, shadow, bevel, emboss;
        Key<QString> bevelColour;
    } lineKeys[2] = {
        {wk::W1Text,      wk::W1Size,         wk::W1SizeList,  wk::W1Font,  wk::W1FontName,
         wk::W1Bold,      wk::W1Italic,       wk::W1Underline, wk::W1Color, wk::W1Position,
         wk::W1Rotation,  wk::W1Transparency, wk::W1PicX,      wk::W1PicY,  wk::W1Custom,
         wk::W1ScalePop,  wk::W1Scale,        wk::w1Shadow,    wk::W1Bevel, wk::W1Emboss,
         wk::w1BevelColor},
        {wk::W2Text,      wk::W2Size,         wk::W2SizeList,  wk::W2Font,  wk::W2FontName,
         wk::W2Bold,      wk::W2Italic,       wk::W2Underline, wk::W2Color, wk::W2Position,
         wk::W2Rotation,  wk::W2Transparency, wk::W2PicX,      wk::W2PicY,  wk::W2Custom,
         wk::W2ScalePop,  wk::W2Scale,        wk::w2Shadow,    wk::w2bevel, wk::w2emboss,
         wk::w2bevelcolor},
    };
    for (int n = 0; n < 2; ++n) {
        const TextLineControls& line = lines_[n];
        const auto& key = lineKeys[n];
        // positionFields_ holds pairs of x and y: 0 and 1 for the first line, 2 and 3 for the
        // second, 4 and 5 for the overlay picture. Rotation and transparency have two rows each,
        // for the text field and the slider. Only the field's row saves, so a typed number outside
        // the slider's range is stored as typed.
        rows << bind::text(line.text, key.text) << sizePop(line.size, key.size, key.sizeList)
             << fontPop(line.fontPop, key.font, key.fontName) << bind::checkBox(line.bold, key.bold)
             << bind::checkBox(line.italic, key.italic)
             << bind::checkBox(line.underline, key.underline)
             << swatchColour(line.colour, key.colour) << bind::index(line.position, key.position)
             << bind::numberText(line.rotationText, key.rotation)
             << sliderShows(line.rotation, key.rotation, 90)
             << bind::numberText(line.transField, key.transparency)
             << sliderShows(line.trans, key.transparency, 0)
             << bind::text(positionFields_[2 * n], key.x)
             << bind::text(positionFields_[2 * n + 1], key.y)
             << bind::checkBox(customBoxes_[n], key.custom);
        // Both lines share one mode, so its row is added only once. W1Type is true for
        // transparency and false for brightness, as the transparency button is passed as the one
        // that stands for true.
        if (n == 0)
            rows << radioPair(transparencyMode_, brightnessMode_, wk::W1Type);
        rows << scalePop(line.scale, key.scalePop, key.scale)
             << effectPop(line.effect, key.shadow, key.bevel, key.emboss)
             << swatchColour(line.effectColour, key.bevelColour);
    }
    // The overlay picture.
    rows << bind::checkBox(customBoxes_[2], wk::WICustom)
         << bind::text(positionFields_[4], wk::WIPicX) << bind::text(positionFields_[5], wk::WIPicY)
         << bind::text(overlayPath_, wk::WiPath) << bind::checkBox(overlayScale_, wk::WiScale)
         << bind::index(overlayScalePop_, wk::WiScalePop)
         << bind::index(overlayPosition_, wk::WIposition);
    // The edge bands, top, right, left, bottom.
    const struct {
        int band; // in the page's order: top, left, right, bottom
        Key<bool> on;
        Key<QString> colour;
        Key<qint32> height;
    } bandKeys[4] = {
        {0, wk::BorderTop, wk::BorderTopColor, wk::BorderTopHeight},
        {2, wk::BorderRight, wk::BorderRightColor, wk::BorderRightHeight},
        {1, wk::BorderLeft, wk::BorderLeftColor, wk::BorderLeftHeight},
        {3, wk::BorderBottom, wk::BorderBottomColor, wk::BorderBottomHeight},
    };
    for (const auto& key : bandKeys) {
        // The band number translates between the two orders. buildBordersPage fills bands_ as top,
        // left, right, bottom, so the second row of the table, for the right edge, reads
        // bands_[2].
        const Band& band = bands_[key.band];
        rows << bind::checkBox(band.box, key.on) << swatchColour(band.colour, key.colour)
             << bind::numberText(band.height, key.height);
    }
    rows << bind::checkBox(lines_[0].tile, wk::w1tile) << bind::checkBox(lines_[1].tile, wk::w2tile)
         << bind::checkBox(overlayTile_, wk::witile)
         // The file attributes.
         << bind::text(fileComment_.field, wk::nonvisual_comment)
         << bind::checkBox(fileComment_.box, wk::nonvisual_commentbox)
         << bind::text(fileCreated_.field, wk::nonvisual_created)
         << bind::checkBox(fileCreated_.box, wk::nonvisual_createdbox)
         << bind::text(fileModified_.field, wk::nonvisual_modified)
         << bind::checkBox(fileModified_.box, wk::nonvisual_modifiedbox)
         << bind::checkBox(fileAttributesOnly_, wk::nonvisual_only)
         // The frame.
         << frameSlider(frameSliders_[0].slider, frameSliders_[0].value, fk::Frame_transparency)
         << swatchColour(frameColour_, fk::Frame_border_color)
         << frameSlider(frameSliders_[1].slider, frameSliders_[1].value, fk::Frame_border_width)
         << frameSlider(frameSliders_[2].slider, frameSliders_[2].value, fk::Matte_width)
         << swatchColour(matteColour_, fk::Matte_color)
         << radioPair(scaleFrame_, tileFrame_, fk::single_image_scaleup)
         << frameType(colourFrameKind_, imageFrameKind_)
         << bind::checkBox(showFrame_, wk::ShowFrame);
    return rows;
}

// The order has reasons: buildTabPanel supplies the placers for the pages, and the last two calls
// fill pop-ups that buildFramesPage and buildTopStrip have created. The numbers used with tab
// follow tabNames in buildTabPanel, so a tab inserted there shifts those after it here.
void WatermarkWindow::build() {
    const Placer win{this, new AnchoredPlacement(this, kDesign), {0, 0}};
    buildTopStrip(win);
    const QList<Placer> tab = buildTabPanel(win);
    const QStringList fonts = fontFamilies();
    buildTextLinePage(tab[0], 1, fonts);
    buildTextLinePage(tab[1], 2, fonts);
    buildPreviewArea(win);
    buildOverlayPage(tab[2]);
    buildBordersPage(tab[3]);
    buildFramesPage(tab[4]);
    buildFileAttributesPage(tab[5]);
    buildTipsPage(tab[6]);
    fillFrameImages();
    LoadWatermarkFiles();
}

// The top strip: the introduction, and the saved-setup bar on a page that is
// never shown.
void WatermarkWindow::buildTopStrip(const Placer& win) {
    auto* pagePanel = win(new QStackedWidget(this), QStringLiteral("PagePanel1"),
                          QRect(7, -1, 582, 47), L | T | R);
    QWidget* intro = new QWidget(pagePanel);
    QWidget* bar = new QWidget(pagePanel);
    pagePanel->addWidget(intro);
    pagePanel->addWidget(bar);
    pagePanel->setCurrentIndex(0);
    const Placer top1{intro, new AnchoredPlacement(intro, QSize(582, 47)), {7, -1}};
    auto* introText = top1.label(
        indexed("StaticTextx", 0),
        QStringLiteral("Configure your Watermark. Add 2 Different Text Lines, an Image, or Borders "
                       "to Your Watermark.\nTry Brightness or Transparency to Preview Your Mark in "
                       "the Two Different Modes."),
        QRect(12, 1, 576, 33), L | T | R, Qt::AlignLeft | Qt::AlignTop);
    introText->setWordWrap(true);
    const Placer top2{bar, new AnchoredPlacement(bar, QSize(582, 47)), {7, -1}};
    top2.bevel(QStringLiteral("NewBevelbutton"), {}, QRect(11, 3, 37, 37))
        ->setToolTip(QStringLiteral("Create a new watermark with current settings"));
    top2.bevel(QStringLiteral("SaveBevelButton"), QStringLiteral(" "), QRect(52, 3, 37, 37))
        ->setToolTip(QStringLiteral("Save the current Watermark"));
    top2.bevel(QStringLiteral("BevelButton5"), {}, QRect(93, 3, 37, 37))
        ->setToolTip(QStringLiteral("Manage your watermarks"));
    savedSetups_ = top2.pop(QStringLiteral("WatermarkListPop"), {}, QRect(345, 8, 192, 20), R);
    savedSetups_->setToolTip(
        QStringLiteral("Select the watermark to load. Push the folder button to load"));
    top2.bevel(QStringLiteral("BevelButton4"), {}, QRect(546, 3, 37, 37), R)
        ->setToolTip(QStringLiteral("Load the selected watermark"));
}

// The tab panel: a bar of seven tabs over a stack of pages, one placer per page.
QList<Placer> WatermarkWindow::buildTabPanel(const Placer& win) {
    auto* tabPanel =
        win(new QWidget(this), QStringLiteral("TabPanel1"), QRect(7, 52, 578, 175), L | T | R);
    auto* panelPlace = new AnchoredPlacement(tabPanel, QSize(578, 175));
    auto* tabBar = new QTabBar(tabPanel);
    tabBar->setObjectName(QStringLiteral("TabPanel1Tabs"));
    tabBar->setDrawBase(false);
    tabBar->setExpanding(false);
    auto* pages = new QStackedWidget(tabPanel);
    pages->setObjectName(QStringLiteral("TabPanel1Pages"));
    pages->setFrameShape(QFrame::StyledPanel);
    panelPlace->place(tabBar, QRect(0, 0, 578, kTabBarHeight), L | T | R);
    panelPlace->place(pages, QRect(0, kTabBarHeight, 578, 175 - kTabBarHeight), L | T | R);
    // The stack's frame takes room inside it, so a page begins one frame width further in and is
    // two frame widths smaller. With a frame width of 1 the origin is (8, 79) and the page
    // measures 576 x 147.
    const int frame = pages->frameWidth();
    const QPoint pageOrigin(7 + frame, 52 + kTabBarHeight + frame);
    const QSize pageSize(578 - 2 * frame, 175 - kTabBarHeight - 2 * frame);
    const char* const tabNames[] = {"Text 1", "Text 2",    "Image 1", "Image Borders",
                                    "Frames", "nonvisual", "Tips"};
    QList<Placer> tab;
    for (const char* name : tabNames) {
        tabBar->addTab(QString::fromLatin1(name));
        auto* page = new QWidget(pages);
        // The count is taken before the page is added, so the pages are named from TabPanel1Page0
        // to TabPanel1Page6.
        page->setObjectName(QStringLiteral("TabPanel1Page%1").arg(pages->count()));
        pages->addWidget(page);
        tab.append({page, new AnchoredPlacement(page, pageSize), pageOrigin});
    }
    // The bar and the stack know each other by index only. The loop above keeps them in step by
    // adding one tab and one page per name.
    connect(tabBar, &QTabBar::currentChanged, pages, &QStackedWidget::setCurrentIndex);
    return tab;
}

// "Text 1" and "Text 2": the same controls for each line.
void WatermarkWindow::buildTextLinePage(const Placer& t, int number, const QStringList& fonts) {
    const bool one = number == 1;
    // The number is 1 or 2, as it appears in the tooltips, while lines_ counts from 0. Another
    // number would reach past the two lines.
    TextLineControls& line = lines_[number - 1];
    const auto name = [one](const char* first, const char* second) {
        return QString::fromLatin1(one ? first : second);
    };
    t(new QGroupBox(one ? QStringLiteral("The First Line of Text to Watermark")
                        : QStringLiteral("The Second Line of Text to Watermark"),
                    t.parent),
      indexed("GroupBoxx", one ? 1 : 0), QRect(21, 88, 550, 135), L | T | R);
    t.label(indexed("StaticTextx", one ? 19 : 16),
            one ? QStringLiteral("Text 1") : QStringLiteral("Text 2"), QRect(31, 108, 35, 22));
    // Here and below, the member of line keeps the pointer for bindingRows, connectTextLine and
    // the later handlers; the local name serves only this method.
    auto* text = line.text =
        t.field(name("WaterField", "WaterField2"), {}, QRect(76, 108, 445, 21), L | T | R);
    text->setToolTip(QStringLiteral("This is your watermark text"));
    auto* more = line.more = t.button(name("PushButton6", "PushButton7"), QStringLiteral("..."),
                                      QRect(530, 109, 30, 20), R);
    more->setToolTip(QStringLiteral("Advanced editing options of your watermark text"));
    auto* position = line.position =
        t.pop(name("PopupMenu1", "PopupMenu2"), kPositions, QRect(32, 138, 122, 20));
    position->setToolTip(QStringLiteral("The location of watermark text %1").arg(number));
    auto* fontPop = line.fontPop =
        t.pop(name("FontsPop", "FontsPop2"), fonts, QRect(162, 138, 115, 20), L | T | R);
    fontPop->setToolTip(QStringLiteral("The font for watermark text %1").arg(number));
    // A starting choice only, as is the size below: LoadControls then applies the stored rows. The
    // test leaves a list with a single family, or none, as Qt set it.
    if (fontPop->count() > 1)
        fontPop->setCurrentIndex(1);
    auto* size = line.size = t.pop(name("SizePop", "SizePop2"), kSizes, QRect(287, 138, 60, 20), R);
    size->setCurrentIndex(11);
    size->setToolTip(QStringLiteral("The font size for watermark text %1").arg(number));
    auto* bold = line.bold =
        t.bevel(name("BoldBox", "BoldBox2"), QStringLiteral("B"), QRect(355, 138, 20, 20), R, true);
    QFont boldFont = bold->font();
    boldFont.setBold(true);
    bold->setFont(boldFont);
    bold->setToolTip(QStringLiteral("Bold watermark text %1").arg(number));
    auto* italic = line.italic = t.bevel(name("ItalicBox", "ItalicBox2"), QStringLiteral("i"),
                                         QRect(376, 138, 20, 20), R, true);
    QFont italicFont = italic->font();
    italicFont.setItalic(true);
    italic->setFont(italicFont);
    italic->setToolTip(QStringLiteral("Italics of watermark text %1").arg(number));
    auto* underline = line.underline =
        t.bevel(name("UnderlineBox", "UnderlineBox2"), QStringLiteral("U"), QRect(397, 138, 20, 20),
                R, true);
    QFont underlineFont = underline->font();
    underlineFont.setUnderline(true);
    underline->setFont(underlineFont);
    underline->setToolTip(QStringLiteral("Underline watermark text %1").arg(number));
    t.label(indexed("StaticTextx", one ? 20 : 21), QStringLiteral("Color:"),
            QRect(422, 138, 34, 20), R);
    auto* colour = line.colour =
        t.swatch(name("Rectangle1", "Rectangle2"), Qt::white, QRect(467, 138, 30, 20), R);
    colour->setToolTip(QStringLiteral("Color for watermark text %1").arg(number));
    auto* colourButton = line.colourButton = t.button(
        name("ColorButton", "ColorButton2"), QStringLiteral("Select"), QRect(507, 138, 55, 20), R);
    if (!one)
        colourButton->setToolTip(QStringLiteral("Color for watermark text 2"));
    auto* copyright = line.copyright = t.bevel(name("CopyrightButton1", "BevelButton1"),
                                               QStringLiteral("\u00A9"), QRect(32, 171, 20, 20));
    copyright->setFont(boldFont);
    copyright->setToolTip(QStringLiteral("Insert the copyright symbol"));
    t.label(indexed("StaticTextx", one ? 18 : 17), QStringLiteral("Rotation:"),
            QRect(62, 171, one ? 50 : 63, 20));
    // The slider's 0 to 180 stands for a rotation of -90 to 90. Its middle, 90, therefore matches
    // the 0 that the field beside it starts with.
    auto* rotation = line.rotation =
        t.slider(name("Slider1", "Slider2"), 180, 90, 10, true, QRect(122, 171, 90, 20));
    rotation->setToolTip(QStringLiteral("Rotation of watermark text %1").arg(number));
    auto* rotationText = line.rotationText = t.field(name("RotationText", "RotationText2"),
                                                     QStringLiteral("0"), QRect(222, 171, 25, 18));
    rotationText->setFont(smallFont(this, 9));
    rotationText->setToolTip(one ? QStringLiteral("The Rotation of watermark text 1")
                                 : QStringLiteral("Rotation of watermark text 2"));
    line.brightnessCaption =
        t.label(name("TransTextField", "TransText2Field"), QStringLiteral("Brightness"),
                QRect(257, 171, one ? 86 : 90, 20));
    // One slider and one setting serve both modes. Switching the mode changes the caption through
    // updateControls and the way the mark is rendered, but not the number itself. No offset is
    // needed, since the field shows the slider's own 0 to 255.
    auto* trans = line.trans =
        t.slider(name("Slider3", "Slider4"), 255, 0, 10, true, QRect(352, 171, 100, 20));
    trans->setToolTip(
        QStringLiteral("Brightness or transparency of watermark text %1").arg(number));
    auto* transField = line.transField =
        t.field(name("TransField", "TransField2"), QStringLiteral("0"), QRect(462, 171, 25, 18));
    transField->setFont(smallFont(this, 9));
    transField->setToolTip(trans->toolTip());
    line.tile =
        t.check(name("w1TileBox", "w2TileBox"), QStringLiteral("Tile"), QRect(497, 171, 70, 20));
    auto* scale = line.scale = t.pop(
        name("ScalePop1", "ScalePop2"),
        scales(one ? QStringLiteral("Don't Scale text to image size") : QStringLiteral("No Scale")),
        QRect(32, 196, 225, one ? 19 : 20));
    scale->setToolTip(QStringLiteral("Select the scale for the watermark"));
    t.label(indexed("StaticTextx", one ? 23 : 24), QStringLiteral("Special Effect"),
            QRect(287, 196, 90, 20));
    line.effect = t.pop(name("w1specialPop", "w2specialPop"), kEffects, QRect(377, 196, 140, 20));
    auto* effectColour = line.effectColour =
        t.swatch(name("RectangleBevel1", "RectangleBevel2"), Qt::white, QRect(532, 196, 30, 20));
    if (one)
        effectColour->setToolTip(QStringLiteral("Color for watermark text 1"));
    // The signals are connected after the starting values have been set. Otherwise setting those
    // values would already call handlers that use the preview, which build creates only after both
    // text pages.
    connectTextLine(line);
}

// What a line's controls do: every change redraws the preview; the sliders
// and their fields follow each other.
void WatermarkWindow::connectTextLine(const TextLineControls& line) {
    // The lambdas below capture these pointers by value, so they do not depend on the reference
    // that was passed in.
    auto* text = line.text;
    auto* more = line.more;
    auto* position = line.position;
    auto* fontPop = line.fontPop;
    auto* size = line.size;
    auto* bold = line.bold;
    auto* italic = line.italic;
    auto* underline = line.underline;
    auto* colour = line.colour;
    auto* colourButton = line.colourButton;
    auto* copyright = line.copyright;
    auto* rotation = line.rotation;
    auto* rotationText = line.rotationText;
    auto* trans = line.trans;
    auto* transField = line.transField;
    auto* tile = line.tile;
    auto* scale = line.scale;
    auto* effect = line.effect;
    auto* effectColour = line.effectColour;
    // This signal and those of the pop-ups and boxes below also fire when LoadControls fills the
    // controls. They go to rerender, which ignores them during opening, so that the window is
    // drawn once at the end and not after each control.
    connect(text, &QLineEdit::textChanged, this, &WatermarkWindow::rerender);
    connect(more, &QPushButton::clicked, this, [this, text] { editLine(text); });
    for (QComboBox* combo : {position, fontPop, size, scale, effect})
        connect(combo, &QComboBox::currentIndexChanged, this, &WatermarkWindow::rerender);
    for (QToolButton* style : {bold, italic, underline})
        connect(style, &QToolButton::toggled, this, &WatermarkWindow::rerender);
    connect(tile, &QCheckBox::toggled, this, &WatermarkWindow::rerender);
    connect(colourButton, &QPushButton::clicked, this,
            [this, colour] { chooseInto(colour, colour->colour()); });
    // The swatch presses the button instead of opening the dialog itself, so both take the same
    // path. In transparency mode updateControls disables the two, and a disabled button ignores
    // the click.
    connect(colour, &ColourSwatch::clicked, colourButton, &QPushButton::click);
    connect(effectColour, &ColourSwatch::clicked, this,
            [this, effectColour] { chooseInto(effectColour, effectColour->colour()); });
    connect(copyright, &QToolButton::clicked, this, [this, text] { appendCopyright(text); });
    // Return and leaving the field both commit the typed number; the digits typed before that
    // cause no redraw. The 90 has to be the same here, in the focus handler, in the slider's
    // handler and in the sliderShows row of bindingRows.
    connect(rotationText, &QLineEdit::returnPressed, this,
            [this, rotationText, rotation] { fieldToSlider(rotationText, rotation, 90); });
    widgets::onFocusOut(*rotationText, [this, rotationText, rotation] {
        if (!windowOpening_)
            fieldToSlider(rotationText, rotation, 90);
    });
    connect(transField, &QLineEdit::returnPressed, this,
            [this, transField, trans] { fieldToSlider(transField, trans, 0); });
    widgets::onFocusOut(*transField, [this, transField, trans] {
        if (!windowOpening_)
            fieldToSlider(transField, trans, 0);
    });
    // The slider writes into the field and the field moves the slider, yet this does not go round
    // in circles: setting the field's text raises neither returnPressed nor a loss of focus.
    connect(rotation, &QSlider::valueChanged, this,
            [this, rotation, rotationText] { sliderToField(rotation, rotationText, 90); });
    connect(trans, &QSlider::valueChanged, this,
            [this, trans, transField] { sliderToField(trans, transField, 0); });
}

// Below the tabs: each line's own position, the preview and its colour, the
// brightness or transparency of the preview, Cancel and Save.
void WatermarkWindow::buildPreviewArea(const Placer& win) {
    win(new QGroupBox(QStringLiteral("Text1"), this), indexed("GroupBoxx", 2),
        QRect(12, 226, 75, 100), L | B);
    customBoxes_[0] = win.check(QStringLiteral("CustomBox1"), QStringLiteral("Custom"),
                                QRect(16, 245, 64, 20), L | B);
    customBoxes_[0]->setFont(smallFont(this, 11));
    QLabel* x1 = win.label(QStringLiteral("StaticText11"), QStringLiteral("X"),
                           QRect(21, 272, 11, 20), L | B);
    positionFields_[0] =
        win.field(QStringLiteral("Text1X"), QStringLiteral("0"), QRect(41, 271, 30, 22), L | B);
    QLabel* y1 = win.label(QStringLiteral("StaticText12"), QStringLiteral("Y"),
                           QRect(21, 299, 11, 20), L | B);
    positionFields_[1] =
        win.field(QStringLiteral("Text1Y"), QStringLiteral("0"), QRect(41, 298, 30, 22), L | B);
    // Only noted here; the constructor hands the collected rows to widgets::enableWith once all
    // pages are built. The captions are listed with their fields so that they change together.
    enabling_.append({customBoxes_[0], {positionFields_[0], positionFields_[1], x1, y1}});
    win(new QGroupBox(QStringLiteral("Canvas"), this), indexed("GroupBoxx", 3),
        QRect(11, 327, 75, 108), L | B);
    QCheckBox* customCanvas = win.check(QStringLiteral("CustomCanvas"), QStringLiteral("Custom"),
                                        QRect(15, 346, 64, 20), L | B);
    // The box is hidden and this class never checks it. The two canvas fields serve to show the
    // preview's size, which newBackdrop writes into them.
    customCanvas->hide();
    QLabel* canvasX = win.label(QStringLiteral("StaticText1"), QStringLiteral("X"),
                                QRect(20, 373, 11, 20), L | B);
    canvasWidth_ =
        win.field(QStringLiteral("CanvasX"), QStringLiteral("0"), QRect(40, 372, 30, 22), L | B);
    QLabel* canvasY = win.label(QStringLiteral("StaticText3"), QStringLiteral("Y"),
                                QRect(20, 400, 11, 20), L | B);
    canvasHeight_ =
        win.field(QStringLiteral("CanvasY"), QStringLiteral("0"), QRect(40, 399, 30, 22), L | B);
    // The preview keeps its place; its size follows the window (resizeEvent).
    canvas_ = new PictureCanvas(this);
    canvas_->setObjectName(QStringLiteral("Canvas1"));
    canvas_->setGeometry(QRect(QPoint(100, 235), kCanvasDesign));
    win(new QGroupBox(QStringLiteral("Text2"), this), indexed("GroupBoxx", 4),
        QRect(512, 226, 75, 100), R | B);
    customBoxes_[1] = win.check(QStringLiteral("CustomBox2"), QStringLiteral("Custom"),
                                QRect(516, 245, 64, 20), R | B);
    customBoxes_[1]->setFont(smallFont(this, 11));
    QLabel* x2 = win.label(QStringLiteral("StaticText13"), QStringLiteral("X"),
                           QRect(521, 272, 11, 20), R | B);
    positionFields_[2] =
        win.field(QStringLiteral("Text2X"), QStringLiteral("0"), QRect(541, 271, 30, 22), R | B);
    QLabel* y2 = win.label(QStringLiteral("StaticText14"), QStringLiteral("Y"),
                           QRect(521, 299, 11, 20), R | B);
    positionFields_[3] =
        win.field(QStringLiteral("Text2Y"), QStringLiteral("0"), QRect(541, 298, 30, 22), R | B);
    enabling_.append({customBoxes_[1], {positionFields_[2], x2, positionFields_[3], y2}});
    enabling_.append({customCanvas, {canvasX, canvasY, canvasWidth_, canvasHeight_}});
    win(new QGroupBox(QStringLiteral("Canvas"), this), indexed("GroupBoxx", 5),
        QRect(512, 331, 75, 104), R | B);
    backdrop_ = win.swatch(QStringLiteral("Rectangle3"), Qt::white, QRect(520, 383, 60, 20), R | B);
    auto* colourLabel = win.label(QStringLiteral("StaticText15"), QStringLiteral("Color"),
                                  QRect(537, 385, 35, 18), R | B);
    // The caption lies on the swatch: its corner (537, 385) is inside the area that starts at
    // (520, 383). Letting mouse events through gives them to the swatch below.
    colourLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* canvasColour = win.button(QStringLiteral("CanvasColorButton"), QStringLiteral("Change"),
                                    QRect(520, 407, 60, 18), R | B);
    canvasColour->setFont(smallFont(this, 10));
    auto* cancel = win.button(QStringLiteral("CancelButton1"), QStringLiteral("Cancel"),
                              QRect(20, 440, 69, 20), L | B);
    cancel->setToolTip(QStringLiteral("Don't save and return"));
    auto* brightness = brightnessMode_ =
        win(new QRadioButton(QStringLiteral("Use Brightness"), this),
            QStringLiteral("RadioButton4"), QRect(99, 444, 117, 16), L | B);
    brightness->setChecked(true);
    brightness->setToolTip(QStringLiteral("Use brightness mode"));
    // Both mode buttons have the window as their parent, which is what makes them exclude each
    // other. Another radio button placed directly on the window would join them unless it had a
    // group of its own.
    transparencyMode_ = win(new QRadioButton(QStringLiteral("Use Transparency"), this),
                            QStringLiteral("RadioButton3"), QRect(227, 444, 146, 16), L | B);
    transparencyMode_->setToolTip(QStringLiteral("Use the transparent mode"));
    auto* save = win.button(QStringLiteral("SaveButton1"), QStringLiteral("Save"),
                            QRect(514, 440, 69, 20), R | B);
    save->setToolTip(QStringLiteral("Save your settings"));

    // updatecanvas writes these fields at the end of each rendering. They therefore redraw on
    // Return or when the focus leaves, and not on textChanged, which would start a new redraw from
    // inside the running one.
    for (QLineEdit* field :
         {positionFields_[0], positionFields_[1], positionFields_[2], positionFields_[3]}) {
        connect(field, &QLineEdit::returnPressed, this, &WatermarkWindow::updatecanvas);
        widgets::onFocusOut(*field, [this] { rerender(); });
    }
    connect(canvasColour, &QPushButton::clicked, this, &WatermarkWindow::CanvasColorButton_Action);
    connect(cancel, &QPushButton::clicked, this, &WatermarkWindow::CancelButton1_Action);
    connect(save, &QPushButton::clicked, this, &WatermarkWindow::SaveButton1_Action);
    // clicked comes from the user's choice and not from setChecked, and it comes once, whereas
    // toggled would come from both buttons for one change. Loading the mode therefore does not run
    // this handler, and LoadControls calls updateControls itself.
    for (QRadioButton* mode : {brightness, transparencyMode_})
        connect(mode, &QRadioButton::clicked, this, [this] {
            if (windowOpening_)
                return;
            // The redraw picks up the new mode through the W1Type row of the bindings;
            // updateControls then adapts captions and colour controls to it.
            updatecanvas();
            updateControls();
        });
}

// "Image 1": the overlay picture.
void WatermarkWindow::buildOverlayPage(const Placer& img) {
    img.label(indexed("StaticTextx", 22),
              QStringLiteral("Image on Image - select an image to watermark on all of your images "
                             "\n(an example would be using your logo)"),
              QRect(17, 87, 419, 31), 0, Qt::AlignLeft | Qt::AlignTop);
    img(new QGroupBox(QStringLiteral("Image"), img.parent), indexed("GroupBoxx", 6),
        QRect(321, 119, 75, 100), L | B);
    thumbnail_ =
        img(new PictureCanvas(img.parent), QStringLiteral("Canvas2"), QRect(408, 92, 160, 120));
    auto* select = img.button(QStringLiteral("imgSelectButton"), QStringLiteral("Select"),
                              QRect(231, 121, 69, 20));
    select->setToolTip(QStringLiteral("Select the image to use"));
    // Wider to the left than laid out, so the whole caption shows.
    img.label(indexed("StaticTextx", 15), QStringLiteral("Select the Image to Mark With"),
              QRect(9, 122, 175, 17), 0, Qt::AlignRight | Qt::AlignVCenter)
        ->setFont(smallFont(this, 11));
    auto* custom3 = customBoxes_[2] = img.check(
        QStringLiteral("CustomBox3"), QStringLiteral("Custom"), QRect(325, 138, 64, 20), L | B);
    custom3->setFont(smallFont(this, 11));
    img.label(indexed("StaticTextx", 14), QStringLiteral("Image Location"), QRect(84, 146, 100, 20),
              0, Qt::AlignRight | Qt::AlignVCenter);
    auto* imgPos = overlayPosition_ =
        img.pop(QStringLiteral("ImgPosPop"), kPositions, QRect(201, 147, 120, 20));
    imgPos->setToolTip(QStringLiteral("Select where you want that image to show up at"));
    // A hidden field that carries the path of the chosen picture, so the setting WiPath can be
    // bound like any other text. chooseOverlay fills it and removeOverlay clears it.
    overlayPath_ = img.field(QStringLiteral("wiPathText"), {}, QRect(12, 148, 82, 13));
    overlayPath_->hide();
    QLabel* x3 = img.label(QStringLiteral("StaticText29"), QStringLiteral("X"),
                           QRect(330, 165, 11, 20), L | B);
    positionFields_[4] =
        img.field(QStringLiteral("Text3X"), QStringLiteral("0"), QRect(350, 164, 30, 22), L | B);
    auto* imgScale = overlayScale_ = img.check(
        QStringLiteral("ImgScale"), QStringLiteral("Scale to Full Image"), QRect(17, 172, 129, 21));
    imgScale->setToolTip(QStringLiteral("Enable the scale to full image size option?"));
    imgScale->setFont(smallFont(this, 11));
    auto* imgScalePop = overlayScalePop_ =
        img.pop(QStringLiteral("ImgScalePop"), scales(QStringLiteral("No Scale")),
                QRect(152, 173, 145, 20));
    imgScalePop->setToolTip(QStringLiteral("Select the scale for the watermark"));
    QLabel* y3 = img.label(QStringLiteral("StaticText30"), QStringLiteral("Y"),
                           QRect(330, 192, 11, 20), L | B);
    positionFields_[5] =
        img.field(QStringLiteral("Text3Y"), QStringLiteral("0"), QRect(350, 191, 30, 22), L | B);
    auto* remove = img.button(QStringLiteral("PushButton5"), QStringLiteral("Remove"),
                              QRect(231, 197, 69, 18));
    remove->setToolTip(QStringLiteral("Remove this image"));
    auto* wiTile = overlayTile_ =
        img.check(QStringLiteral("wiTileBox"), QStringLiteral("Tile"), QRect(17, 199, 83, 20));
    img.label(indexed("StaticTextx", 13), QStringLiteral("Remove This Image"),
              QRect(83, 201, 136, 18), 0, Qt::AlignRight | Qt::AlignVCenter);
    // The third custom box controls the overlay's x and y, fields 4 and 5, in the same way as the
    // boxes beside the preview do for the text lines.
    enabling_.append({custom3, {positionFields_[4], x3, positionFields_[5], y3}});
    enabling_.append({imgScale, {imgScalePop}});
    connect(select, &QPushButton::clicked, this, &WatermarkWindow::chooseOverlay);
    connect(remove, &QPushButton::clicked, this, &WatermarkWindow::removeOverlay);
    for (QComboBox* combo : {imgPos, imgScalePop})
        connect(combo, &QComboBox::currentIndexChanged, this, &WatermarkWindow::rerender);
    for (QCheckBox* box : {custom3, imgScale, wiTile})
        connect(box, &QCheckBox::toggled, this, &WatermarkWindow::rerender);
}

// "Image Borders": one row per edge.
void WatermarkWindow::buildBordersPage(const Placer& bd) {
    const struct {
        const char* edge;
        int top;
        const char* initial;
    } rows[] = {{"Top", 95, "10"}, {"Left", 124, "0"}, {"Right", 153, "0"}, {"Bottom", 183, "0"}};
    // Counts from 1 because the number is part of the object names, while the arrays use n - 1.
    // For the right edge n is 3: the button is PushButton3, the labels are StaticTextx 3, 7 and
    // 11, and the band is bands_[2].
    for (int n = 1; n <= 4; ++n) {
        const auto& row = rows[n - 1];
        const QString edge = QString::fromLatin1(row.edge);
        Band& band = bands_[n - 1];
        auto* box = band.box =
            bd.check(QStringLiteral("Border%1Box").arg(edge),
                     QStringLiteral("Enable %1 Border").arg(edge), QRect(19, row.top, 200, 20));
        QLabel* colourLabel = bd.label(indexed("StaticTextx", n), QStringLiteral("Color"),
                                       QRect(231, row.top, 40, 20));
        auto* swatch = band.colour = bd.swatch(QStringLiteral("Border%1ColorBox").arg(edge),
                                               Qt::white, QRect(277, row.top, 20, 20));
        auto* choose = bd.button(QStringLiteral("PushButton%1").arg(n), QStringLiteral("Select"),
                                 QRect(311, row.top, 69, 20));
        QLabel* heightLabel = bd.label(indexed("StaticTextx", n + 4), QStringLiteral("Height"),
                                       QRect(418, row.top, 45, 20));
        auto* height = band.height =
            bd.field(QStringLiteral("Border%1Heighttext").arg(edge),
                     QString::fromLatin1(row.initial), QRect(467, row.top - 2, 40, 22));
        auto* pixels = bd.label(indexed("StaticTextx", n + 8), QStringLiteral("pixels"),
                                QRect(528, row.top, 40, 20));
        pixels->setFont(smallFont(this, 10));
        enabling_.append({box, {colourLabel, swatch, choose, heightLabel, height, pixels}});
        connect(box, &QCheckBox::toggled, this, &WatermarkWindow::rerender);
        // The height redraws with each typed character. That is possible here because, unlike the
        // position fields, it is not written by the redraw.
        connect(height, &QLineEdit::textChanged, this, &WatermarkWindow::rerender);
        connect(choose, &QPushButton::clicked, this,
                [this, swatch] { chooseInto(swatch, kBorderStart); });
    }
}

// "Frames": a frame drawn around every picture, of one colour or of an image.
void WatermarkWindow::buildFramesPage(const Placer& fr) {
    auto* showFrame = showFrame_ =
        fr.check(QStringLiteral("ShowFrameBox"), QStringLiteral("Show Frames on Images"),
                 QRect(17, 87, 244, 20));
    QFont boldCaption = showFrame->font();
    boldCaption.setBold(true);
    showFrame->setFont(boldCaption);
    auto* simple = colourFrameKind_ =
        fr(new QRadioButton(QStringLiteral("Simple Frame Color"), fr.parent),
           indexed("FrameTypeRadio", 0), QRect(268, 87, 155, 20));
    simple->setChecked(true);
    auto* borderRect = frameColour_ =
        fr.swatch(QStringLiteral("borderRect"), Qt::black, QRect(448, 87, 40, 20));
    auto* borderColour = fr.button(QStringLiteral("BorderColorButton"), QStringLiteral("Select"),
                                   QRect(502, 87, 69, 20));
    QLabel* widthCaption =
        fr.label(indexed("framestatic", 0), QStringLiteral("Frame Width"), QRect(17, 110, 105, 22));
    auto* width =
        fr.slider(QStringLiteral("bWidthSlider1"), 250, 25, 20, false, QRect(131, 110, 100, 22));
    auto* widthValue =
        fr.label(QStringLiteral("bWidthSliderText"), QStringLiteral("25"), QRect(235, 112, 20, 20));
    widthValue->setFont(smallFont(this, 10));
    auto* imageFrame = imageFrameKind_ =
        fr(new QRadioButton(QStringLiteral("Image Frame"), fr.parent), indexed("FrameTypeRadio", 1),
           QRect(268, 117, 232, 20));
    // Four radio buttons share this page as their parent. Without the two groups all four would
    // exclude each other, and choosing Tile Frame would clear the choice of Image Frame.
    auto* kinds = new QButtonGroup(this);
    kinds->addButton(simple);
    kinds->addButton(imageFrame);
    QLabel* matteCaption =
        fr.label(indexed("framestatic", 1), QStringLiteral("Matte Width"), QRect(18, 137, 105, 22));
    auto* matte = fr.slider(QStringLiteral("MatteWidthSlider11"), 250, 25, 20, false,
                            QRect(132, 137, 100, 22));
    auto* matteValue = fr.label(QStringLiteral("MatteWidthSliderText"), QStringLiteral("25"),
                                QRect(236, 139, 20, 20));
    matteValue->setFont(smallFont(this, 10));
    auto* frameImages = frameImages_ = fr.pop(QStringLiteral("SingleImagePopup"),
                                              {QStringLiteral("None")}, QRect(284, 142, 183, 20));
    auto* frameImageButton = fr.button(QStringLiteral("singleImageButton"),
                                       QStringLiteral("Select image"), QRect(476, 143, 101, 20));
    QLabel* fillCaption = fr.label(indexed("framestatic", 2), QStringLiteral("Matte fill Color"),
                                   QRect(18, 165, 105, 22));
    auto* matteRect = matteColour_ =
        fr.swatch(QStringLiteral("MatteFillRect"), QColor(153, 102, 51), QRect(132, 167, 40, 20));
    auto* matteColour = fr.button(QStringLiteral("MatteColorButton1"), QStringLiteral("Select"),
                                  QRect(187, 167, 69, 20));
    auto* methodGroup = fr(new QGroupBox(QStringLiteral("Resizing Method"), fr.parent),
                           QStringLiteral("frameGroupbox"), QRect(284, 171, 296, 52));
    QLabel* opacityCaption = fr.label(indexed("framestatic", 3), QStringLiteral("Transparency"),
                                      QRect(18, 193, 105, 22));
    auto* opacity =
        fr.slider(QStringLiteral("bTransSlider"), 100, 100, 20, false, QRect(131, 193, 100, 22));
    auto* opacityValue =
        fr.label(QStringLiteral("bTransSliderText"), QStringLiteral("50"), QRect(235, 193, 20, 22));
    opacityValue->setFont(smallFont(this, 10));
    auto* scaleFrame = scaleFrame_ =
        fr(new QRadioButton(QStringLiteral("Scale Frame"), fr.parent),
           QStringLiteral("singleImageScaleRadio1"), QRect(296, 193, 155, 20));
    scaleFrame->setChecked(true);
    auto* tileFrame = tileFrame_ =
        fr(new QRadioButton(QStringLiteral("Tile Frame"), fr.parent),
           QStringLiteral("singleImageTileRadio1"), QRect(460, 193, 111, 20));
    auto* methods = new QButtonGroup(this);
    methods->addButton(scaleFrame);
    methods->addButton(tileFrame);
    // The group box was made after the controls that sit on it.
    methodGroup->lower();
    // bindingRows relies on these places: 0 is the transparency, 1 the frame width and 2 the matte
    // width. updatecanvas goes through the same array to refresh the numbers beside the sliders.
    frameSliders_[0] = {opacity, opacityValue};
    frameSliders_[1] = {width, widthValue};
    frameSliders_[2] = {matte, matteValue};
    frameWidgets_ = {
        opacity,        borderRect,       width,       matte,        matteRect,    scaleFrame,
        simple,         imageFrame,       methodGroup, widthCaption, matteCaption, fillCaption,
        opacityCaption, frameImageButton, frameImages, borderColour, matteColour};
    connect(showFrame, &QCheckBox::toggled, this, &WatermarkWindow::ShowFrameBox_Action);
    for (QSlider* slider : {width, matte, opacity})
        connect(slider, &QSlider::valueChanged, this, &WatermarkWindow::rerender);
    for (QRadioButton* method : {scaleFrame, tileFrame})
        connect(method, &QRadioButton::clicked, this, &WatermarkWindow::rerender);
    connect(borderColour, &QPushButton::clicked, this,
            [this, borderRect] { frameColour(borderRect); });
    // As on the text pages, the swatch presses its Select button, so it does nothing while
    // ShowFrameBox_Action has the button disabled.
    connect(borderRect, &ColourSwatch::clicked, borderColour, &QPushButton::click);
    connect(matteColour, &QPushButton::clicked, this,
            [this, matteRect] { frameColour(matteRect); });
    connect(matteRect, &ColourSwatch::clicked, matteColour, &QPushButton::click);
    connect(frameImageButton, &QPushButton::clicked, this, &WatermarkWindow::chooseFrameImage);
    // activated reports only choices made by the user. fillFrameImages can therefore add rows
    // without SingleImagePopup_Change running and replacing the stored frame image.
    connect(frameImages, &QComboBox::activated, this, &WatermarkWindow::SingleImagePopup_Change);
}

// "nonvisual": attributes of the written files.
void WatermarkWindow::buildFileAttributesPage(const Placer& nv) {
    auto* nvIntro = nv.label(
        QStringLiteral("StaticText16"),
        QStringLiteral("Nonvisual change just change the file settings.  It only affects how you "
                       "see if in the finder if you get info on the file. You can also choose to "
                       "only make nonvisual changes (the image stays exactly the same)"),
        QRect(20, 86, 556, 30), 0, Qt::AlignLeft | Qt::AlignTop);
    nvIntro->setWordWrap(true);
    nvIntro->setFont(smallFont(this, 10));
    fileAttributesOnly_ = nv.check(
        QStringLiteral("fNonvisual_only"),
        QStringLiteral("Only make nonvisual changes (the image will stay exactly the same)"),
        QRect(24, 114, 552, 20));
    fileCreated_.box = nv.check(QStringLiteral("fNonvisual_createdbox"),
                                QStringLiteral("Set the created date to"), QRect(24, 136, 177, 19));
    QLineEdit* created =
        nv.field(QStringLiteral("fNonvisual_created"), {}, QRect(202, 135, 141, 21));
    fileCreated_.field = created;
    auto* createdCalendar = nv.button(QStringLiteral("PushButton8"), QStringLiteral("Calendar"),
                                      QRect(355, 134, 80, 19));
    fileModified_.box =
        nv.check(QStringLiteral("fNonvisual_modifiedbox"),
                 QStringLiteral("Set the modified date to"), QRect(24, 160, 177, 19));
    QLineEdit* modified =
        nv.field(QStringLiteral("fNonvisual_modified"), {}, QRect(202, 158, 141, 21));
    fileModified_.field = modified;
    auto* modifiedCalendar = nv.button(QStringLiteral("PushButton9"), QStringLiteral("Calendar"),
                                       QRect(355, 157, 80, 19));
    fileComment_.box = nv.check(QStringLiteral("fNonvisual_commentsbox"),
                                QStringLiteral("Set the file comment to"), QRect(24, 183, 177, 19));
    fileComment_.field = nv(new QPlainTextEdit(nv.parent), QStringLiteral("fNonvisual_comments"),
                            QRect(202, 181, 374, 37));
    // The loop works on copies of the three pairs, so it has to come after both the box and the
    // field of each have been assigned.
    for (const FileAttribute& attribute : {fileCreated_, fileModified_, fileComment_})
        enabling_.append({attribute.box, {attribute.field}});
    nv.label(QStringLiteral("fNonvisual_commentsTextextra"), QStringLiteral("Comment is Mac only"),
             QRect(47, 207, 143, 11))
        ->setFont(smallFont(this, 9));
    // The date is checked when the focus leaves and not during typing, since a half-typed date
    // does not match the format yet.
    widgets::onFocusOut(*created, [this, created] {
        checkDate(created, QStringLiteral("The created date needs to be a correct date. Please try "
                                          "again using the calendar"));
    });
    widgets::onFocusOut(*modified, [this, modified] {
        checkDate(modified, QStringLiteral("The modified date needs to be a correct date. Please "
                                           "try again using the calendar"));
    });
    connect(createdCalendar, &QPushButton::clicked, this, [this, created] { pickDate(created); });
    connect(modifiedCalendar, &QPushButton::clicked, this,
            [this, modified] { pickDate(modified); });
}

void WatermarkWindow::buildTipsPage(const Placer& page) {
    auto* tips = page.label(
        QStringLiteral("StaticText2"),
        QStringLiteral("1. Save keeps the watermark with the project. To have it every time the "
                       "program starts, choose \"Save as default dEder\" in the File menu.\n\n"
                       "2. Try Brightness or Transparency to Preview Your Mark in the Two "
                       "Different Modes.\n\n"
                       "3. Use the scale to image to make the watermark fit your image.\n"),
        QRect(17, 85, 553, 130), L | T | R, Qt::AlignLeft | Qt::AlignTop);
    tips->setWordWrap(true);
}

// Adds the files of the folder, sorted by name and including hidden ones, after the None row that
// is already there. Only the file name is kept, and SingleImagePopup_Change joins it to the same
// folder again. Without a folder the pop-up offers None alone.
void WatermarkWindow::fillFrameImages() {
    auto* pop = frameImages_;
    const QString folder = platform::AppPaths::resourceFolder(QStringLiteral("frame images"));
    if (folder.isEmpty())
        return;
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& file : files)
        pop->addItem(file.fileName());
}

void WatermarkWindow::LoadWatermarkFiles() {
    auto* pop = savedSetups_;
    // The listing can carry a message, names or both. The pop-up is emptied in each case, so a
    // listing without names leaves it empty, with no row selected.
    const imaging::SetupListing listing = imaging::SavedSetupsLoad();
    if (!listing.message.isEmpty())
        platform::showMessage(listing.message);
    pop->clear();
    if (listing.names)
        pop->addItems(*listing.names);
    if (pop->count() > 0)
        pop->setCurrentIndex(0);
}

void WatermarkWindow::LoadControls() {
    // From here on rerender and sliderToField do nothing. Without the flag, the first loaded
    // control would start a redraw from controls that are still half filled, and followFrame would
    // write their frame values over the stored ones before these had been loaded.
    windowOpening_ = true;
    try {
        // The colour and the canvas size are set first because newBackdrop reads both: it fills
        // the plain picture with the swatch's colour and shows the canvas's size in the fields.
        backdrop_->setColour(kBackdrop);
        canvas_->resize(kCanvasDesign);
        newBackdrop(kCanvasDesign);
        bindings_->loadAll(settings_);
        // Empty file dates show the time of opening; only Save stores them,
        // so a window opened and left marks the project unchanged.
        const QString now = QDateTime::currentDateTime().toString(kDateFormat);
        for (QWidget* date : {fileCreated_.field, fileModified_.field})
            if (auto* field = qobject_cast<QLineEdit*>(date);
                field != nullptr && field->text().isEmpty())
                field->setText(now);
        // No control holds these two pictures, so they have no row in the bindings. They are
        // loaded here and stored by saveControls, next to the bindings' work.
        overlay_ = settings_.picture(wk::WIpicture);
        frameImage_ = settings_.picture(fk::Single_image_frame);
        // Called directly because toggled fires only when the state changes. With a stored false
        // the box stays unchecked as it was built, no signal comes, and the frame controls would
        // remain enabled.
        ShowFrameBox_Action();
        updateControls();
    } catch (const std::exception&) {
        // The flag has to be cleared on this path too, or later edits would never be drawn. The
        // first rendering is left out, and the canvas keeps the last picture it was given.
        windowOpening_ = false;
        platform::showMessage(QStringLiteral("Error in watermark open"));
        return;
    }
    // Cleared only when all values are in place. The direct call then makes the first rendering
    // from the complete set and stores the frame values as the controls show them.
    windowOpening_ = false;
    updatecanvas();
}

// Serves two targets: the real settings when the user saves, and a temporary copy whenever
// previewSettings is called. It reads the controls without changing them, so it can run at each
// redraw.
void WatermarkWindow::saveControls(Settings& target) const {
    bindings_->saveAll(target);
    target.setPicture(wk::WIpicture, overlay_);
    target.setPicture(fk::Single_image_frame, frameImage_);
}

Settings WatermarkWindow::previewSettings() const {
    // Starts from a full copy, so settings without a control in this window keep their stored
    // values for the renderer. Writing into the copy leaves settings_ untouched.
    Settings working = settings_;
    saveControls(working);
    return working;
}

const QImage& WatermarkWindow::preview() const {
    return canvas_->picture();
}

QSize WatermarkWindow::canvasSize() const {
    return canvas_->size();
}

// The entry point for signals that also fire while the controls are being loaded. updatecanvas
// does not test the flag itself, so a new handler of such a signal should come through here.
void WatermarkWindow::rerender() {
    if (!windowOpening_)
        updatecanvas();
}

// Copies the frame settings in one direction and is used twice: updatecanvas stores them at once,
// and the edit test in the constructor evens them out before it compares. A frame setting missing
// here would wait for Save and count as an unsaved edit.
void WatermarkWindow::followFrame(const Settings& from, Settings& to) {
    // Only what changed is written, so untouched settings stay as they were.
    const auto follow = [&](const auto& key) {
        if (to.get(key) != from.get(key))
            to.set(key, from.get(key));
    };
    follow(wk::ShowFrame);
    follow(fk::Frame_Type);
    follow(fk::Frame_border_width);
    follow(fk::Frame_border_color);
    follow(fk::Frame_transparency);
    follow(fk::Matte_width);
    follow(fk::Matte_color);
    follow(fk::single_image_scaleup);
    // A picture is stored only when it changed: an empty one stands for none.
    if (!(from.picture(fk::Single_image_frame) == to.picture(fk::Single_image_frame)))
        to.setPicture(fk::Single_image_frame, from.picture(fk::Single_image_frame));
}

// Makes one complete redraw: the controls go into a settings copy, a plain field is filled with
// the backdrop colour, the renderer draws the marks on it, and the picture and positions return to
// the window. If an exception comes before the picture is set, the canvas keeps the earlier one
// and a message is shown.
void WatermarkWindow::updatecanvas() {
    try {
        // The controls go into a copy of the settings, so whatever happens
        // here the settings themselves keep their values, but for the Frames
        // tab's: they take effect at every redraw, and Cancel keeps them.
        const Settings working = previewSettings();
        followFrame(working, settings_);
        const imaging::WatermarkSettings marks = imaging::watermarkSettings(working);
        for (const FrameSlider& pair : frameSliders_)
            pair.value->setText(QString::number(pair.slider->value()));
        const QSize canvas = canvas_->size();
        QSize fieldSize = canvas;
        if (marks.showFrame) {
            // Border and matte lie on both sides of the field, so their widths count twice on each
            // axis. With 25 for both, the inset is 100, and a canvas of 400 x 200 leaves a field
            // of 300 x 100.
            const int inset = 2 * marks.frame.borderWidth + 2 * marks.frame.matteWidth;
            fieldSize = QSize(canvas.width() - inset, canvas.height() - inset);
            // Wide frames can use up the whole canvas: widths of 60 and 60 make an inset of 240,
            // which gives a canvas 200 high a field height of -40. The small field stands in for
            // it, so the rendering still has something to draw on.
            if (fieldSize.width() < 0 || fieldSize.height() < 0)
                fieldSize = QSize(10, 10);
        }
        QImage field(fieldSize, QImage::Format_RGB32);
        // A side of exactly 0 passes the test above but makes a null image, as does memory that
        // cannot be had. The same small size is used then.
        if (field.isNull())
            field = QImage(10, 10, QImage::Format_RGB32);
        field.fill(backdrop_->colour());
        // What the renderer does not place this time (a line without text,
        // an absent overlay) keeps the position its fields show.
        const auto shown = [this](int i) {
            return imaging::watermark::customNumber(positionFields_[i]->text());
        };
        // Six numbers in the order of positionFields_: x and y of the first line, of the second
        // line and of the overlay.
        const imaging::WatermarkPositions previous{shown(0), shown(1), shown(2),
                                                   shown(3), shown(4), shown(5)};
        imaging::WatermarkResult result = render_(field, marks, previous);
        for (const QString& message : result.messages)
            platform::showMessage(message);
        canvas_->setPicture(result.picture);
        // The positions the renderer chose, written once per rendering.
        const imaging::WatermarkPositions& at = result.positions;
        // Has to keep the order of positionFields_, because the loop below pairs the two by index.
        // For example, values[3] is the second line's y and goes into field 3.
        const int values[] = {at.picX, at.picY, at.picX2, at.picY2, at.picX3, at.picY3};
        for (int i = 0; i < 6; ++i)
            positionFields_[i]->setText(QString::number(values[i]));
    } catch (const std::exception&) {
        platform::showMessage(QStringLiteral("Error in watermark updatecanvas"));
    }
}

// Matches the controls to the chosen mode: in transparency mode the text colours are locked and
// the captions change. It listens to no signal itself, so code that switches the mode has to call
// it, as LoadControls and the mode buttons do.
void WatermarkWindow::updateControls() {
    const bool transparency = transparencyMode_->isChecked();
    const QString caption =
        transparency ? QStringLiteral("Transparency : ") : QStringLiteral("Brightness : ");
    for (const TextLineControls& line : lines_) {
        line.colour->setEnabled(!transparency);
        line.colourButton->setEnabled(!transparency);
        line.brightnessCaption->setText(caption);
    }
}

void WatermarkWindow::fieldToSlider(QLineEdit* field, QSlider* slider, int offset) {
    const qint64 wanted = qint64(settings::decodeInteger(field->text())) + offset;
    // Typing 30 for the rotation wants 120 and gets it. Typing 200 wants 290 and is limited to
    // 180; the flag is then raised, and the field keeps 200 where the slider's handler would have
    // written 90.
    const int value = int(std::clamp<qint64>(wanted, slider->minimum(), slider->maximum()));
    // A value the slider cannot hold stays in the field as typed.
    fieldMovesSlider_ = value != wanted;
    // The handler sliderToField runs inside this call, so the flag needs to hold only until it
    // returns. If the slider already has this value, Qt sends no signal, and leaving an unedited
    // field costs no redraw.
    slider->setValue(value);
    fieldMovesSlider_ = false;
}

void WatermarkWindow::sliderToField(QSlider* slider, QLineEdit* field, int offset) {
    if (windowOpening_)
        return;
    // The flag is up only when the typed number lies outside the slider's range. The redraw below
    // still uses the typed number, since the settings copy is read from the field and not from the
    // slider.
    if (!fieldMovesSlider_)
        field->setText(QString::number(slider->value() - offset));
    updatecanvas();
}

void WatermarkWindow::chooseInto(ColourSwatch* swatch, const QColor& start) {
    const QColor chosen = chooseColour_(start);
    // QColorDialog returns an invalid colour when it is cancelled, and the start colour is used in
    // its place. A caller that passes the swatch's own colour thereby keeps it unchanged.
    swatch->setColour(chosen.isValid() ? chosen : start);
    updatecanvas();
}

void WatermarkWindow::appendCopyright(QLineEdit* field) {
    // The sign goes to the end of the line, wherever the cursor stands. No redraw is requested
    // here, because the changed text raises textChanged, which leads to rerender.
    field->setText(field->text() + QChar(0x00A9));
}

void WatermarkWindow::editLine(QLineEdit* field) {
    // When the editor is closed without saving, editWithTags returns the text it was given, so the
    // result can be put back in either case. A changed text is redrawn through textChanged.
    field->setText(editWithTags(settings_, field->text(), std::nullopt, this, runModal_));
}

void WatermarkWindow::chooseOverlay() {
    try {
        const std::optional<QString> path =
            platform::interaction().chooseOpenFile(QStringLiteral("Select the image to use"), {});
        // A cancelled dialog, or a path that does not name a file, ends here and leaves the
        // present overlay as it is.
        if (!path || !QFileInfo(*path).isFile())
            return;
        QImageReader reader(*path);
        // Turns the picture as its stored orientation asks, which QImageReader does not do by
        // default. Without it, a photo taken with the camera held upright could appear on its
        // side.
        reader.setAutoTransform(true);
        // Replaces the old overlay even if the reading fails. overlay_ is then null, which stands
        // for no overlay, and the thumbnail is emptied to match.
        overlay_ = reader.read();
        if (overlay_.isNull()) {
            platform::showMessage(QStringLiteral("unable to open picture"));
            thumbnail_->setPicture({});
        } else {
            // Longer side 120 pixels, so it fits the 160 x 120 box.
            thumbnail_->setPicture(overlay_.width() >= overlay_.height()
                                       ? overlay_.scaledToWidth(120, Qt::SmoothTransformation)
                                       : overlay_.scaledToHeight(120, Qt::SmoothTransformation));
        }
        overlayPath_->setText(*path);
        updatecanvas();
    } catch (const std::exception&) {
        platform::showMessage(QStringLiteral("Error in add image button"));
    }
}

void WatermarkWindow::removeOverlay() {
    // A null image stands for no overlay. The picture, its thumbnail and its path are cleared
    // together so that they agree, while settings_ keeps the stored picture until Save.
    overlay_ = QImage();
    thumbnail_->setPicture({});
    overlayPath_->clear();
    updatecanvas();
}

void WatermarkWindow::ShowFrameBox_Action() {
    // Runs when the box is toggled and once from LoadControls. In the second case rerender does
    // nothing, as the window is still opening, and only the enabling takes effect.
    const bool on = showFrame_->isChecked();
    for (QWidget* control : frameWidgets_)
        control->setEnabled(on);
    rerender();
}

void WatermarkWindow::frameColour(ColourSwatch* swatch) {
    if (windowOpening_)
        return;
    // Starts the dialog from the present colour, so cancelling it changes nothing. A new colour
    // reaches settings_ at the redraw that follows, through followFrame, without waiting for Save.
    chooseInto(swatch, swatch->colour());
}

void WatermarkWindow::chooseFrameImage() {
    const std::optional<QString> path =
        platform::interaction().chooseOpenFile(QStringLiteral("Select image"), {});
    // If the dialog is cancelled the frame image stays. The redraw below runs in either case and
    // passes a newly read image to settings_ by way of followFrame.
    if (path && QFileInfo(*path).isFile()) {
        QImageReader reader(*path);
        reader.setAutoTransform(true);
        frameImage_ = reader.read();
    }
    updatecanvas();
}

void WatermarkWindow::SingleImagePopup_Change(int row) {
    if (windowOpening_)
        return;
    const QString name = frameImages_->itemText(row);
    // The None row is recognised by its text, in any mixture of case. It only clears the image and
    // leaves the frame kind as it is; the other rows are file names and also switch to the image
    // kind.
    if (name.compare(QStringLiteral("none"), Qt::CaseInsensitive) == 0) {
        frameImage_ = QImage();
    } else {
        const QString folder = platform::AppPaths::resourceFolder(QStringLiteral("frame images"));
        QImageReader reader(QDir(folder).filePath(name));
        reader.setAutoTransform(true);
        frameImage_ = reader.read();
        // Selected before the redraw, so the new image and its frame kind are rendered and stored
        // in one go.
        imageFrameKind_->setChecked(true);
    }
    updatecanvas();
}

void WatermarkWindow::checkDate(QLineEdit* field, const QString& message) {
    if (windowOpening_)
        return;
    // The whole text has to match the format. An empty field, a missing time or a day that the
    // month does not have is refused.
    if (QDateTime::fromString(field->text(), kDateFormat).isValid())
        return;
    platform::showMessage(message);
    // This runs while the focus is leaving the field, and setting it back at once could be undone
    // by the change still in progress. The queued call waits until that is over. With the field as
    // its context object, the call is dropped if the field is destroyed first.
    QMetaObject::invokeMethod(
        field, [field] { field->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
}

void WatermarkWindow::pickDate(QLineEdit* field) {
    // The calendar lives on the stack, so runModal_ may return only after it has been closed. Its
    // date is then written with the format that checkDate expects.
    widgets::CalendarPopWin calendar(QDateTime::currentDateTime(), this);
    runModal_(calendar);
    field->setText(calendar.startDate().toString(kDateFormat));
}

// Shows a plain picture until the next rendering replaces it. The fields report the canvas's own
// size and not the one passed in, so callers resize the canvas first; then the two agree.
void WatermarkWindow::newBackdrop(QSize size) {
    QImage backdrop(size, QImage::Format_RGB32);
    backdrop.fill(backdrop_->colour());
    canvas_->setPicture(backdrop);
    canvasWidth_->setText(QString::number(canvas_->width()));
    canvasHeight_->setText(QString::number(canvas_->height()));
}

void WatermarkWindow::CanvasColorButton_Action() {
    const QColor chosen = chooseColour_(Qt::black);
    backdrop_->setColour(chosen.isValid() ? chosen : QColor(Qt::black));
    // The plain picture in the new colour goes in before the rendering. If that fails, the canvas
    // already shows the chosen colour instead of the old one.
    newBackdrop(canvas_->size());
    updatecanvas();
}

void WatermarkWindow::SaveButton1_Action() {
    try {
        // Writes every binding and both pictures into the real settings. The frame's values are
        // mostly there already, since each redraw has stored them.
        saveControls(settings_);
    } catch (const std::exception&) {
        platform::showMessage(QStringLiteral("Error in Save Button in watermark"));
    }
    close();
}

void WatermarkWindow::CancelButton1_Action() {
    // The guard compares the window with the snapshot taken in the constructor. Frame changes are
    // not taken back by this, because the redraws have already stored them and the comparison
    // leaves them out.
    edits_->cancel();
}

void WatermarkWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Qt delivers the size given before the window is first shown as a
    // resize too; the preview keeps its opening size until the window is
    // on screen.
    if (!isVisible())
        return;
    try {
        // The preview starts at (100, 235), so these numbers keep 100 pixels free to its right and
        // 45 below it for the groups and buttons. A window of 800 x 600 gives a preview of 600 x
        // 320.
        canvas_->resize(width() - 200, height() - 280);
        // Follows the resize because it reads the canvas's new size for the two fields; the
        // rendering after it takes its field size from the canvas as well.
        newBackdrop(canvas_->size());
        updatecanvas();
    } catch (const std::exception&) {
        platform::showMessage(QStringLiteral("Error in watermark resized"));
    }
}

void WatermarkWindow::keyPressEvent(QKeyEvent* event) {
    if (widgets::isCloseKey(event)) {
        close();
        return;
    }
    // The other keys go on to the base class, which lets an unused key travel further. Without
    // this call they would end here.
    QWidget::keyPressEvent(event);
}

// Family names as the user knows them: a family that several foundries
// make is listed by Qt as "Name [Foundry]", once per foundry.
QStringList fontFamilies() {
    QStringList names;
    for (QString family : QFontDatabase::families()) {
        // The bracket must follow at least one character and the name must end with one, so other
        // names stay whole. "Courier [A]" and "Courier [B]" both become "Courier".
        if (const qsizetype bracket = family.indexOf(QLatin1String(" ["));
            bracket > 0 && family.endsWith(u']'))
            family.truncate(bracket);
        // Keeps the first appearance and drops repeats, which leaves the order of Qt's list. That
        // order matters, since fontPop stores the row and not only the name.
        if (!names.contains(family))
            names.append(family);
    }
    return names;
}

} // namespace merxly::ui::watermark
