#pragma once

#include "imaging/watermark/watermark_renderer.h"
#include "settings/settings.h"
#include "ui/watermark/tag_insert_editor.h"
#include "ui/widgets/setting_bindings.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;

namespace merxly::ui::widgets {
class EditGuard;
}

namespace merxly::ui::watermark {

class ColourSwatch;
class PictureCanvas;
struct Placer;

// The watermark editor: every watermark and frame setting in controls on
// seven tabs, with a live preview below them drawn by the watermark renderer.
// The preview renders a copy of the settings with the controls applied, so
// nothing the user has not saved reaches the settings a publish run reads:
// only Save writes them (empty file dates show the time of opening, which
// Save stores). Cancel, the close box and Ctrl+W close without writing. The window deletes itself
// when it closes. The font families the two text lines offer, in the order their numbers count.
QStringList fontFamilies();

class WatermarkWindow final : public QWidget {
    Q_OBJECT
public:
    explicit WatermarkWindow(settings::Settings& settings, QWidget* parent = nullptr);
    ~WatermarkWindow() override;

    // A colour dialog starting on `start`; an invalid colour when cancelled.
    using ColourChooser = std::function<QColor(const QColor& start)>;
    using Renderer = std::function<imaging::WatermarkResult(
        const QImage& field, const imaging::WatermarkSettings& settings,
        const imaging::WatermarkPositions& previous)>;
    void setColourChooser(ColourChooser chooser) { chooseColour_ = std::move(chooser); }
    void setRenderer(Renderer renderer) { render_ = std::move(renderer); }
    // How the calendar and the tag-insert editor are shown modally.
    void setModalRun(ModalRun run) { runModal_ = std::move(run); }

    // The control-to-setting table and the check boxes that enable others.
    const widgets::SettingBindings& bindings() const { return *bindings_; }
    // A check box and the controls it enables.
    struct Enabling {
        QAbstractButton* box;
        QList<QWidget*> controls;
    };
    const QList<Enabling>& enablingRows() const { return enabling_; }
    // The 17 controls "Show Frames on Images" switches on and off.
    const QList<QWidget*>& frameControls() const { return frameWidgets_; }

    // The picture the preview shows and the preview's size.
    const QImage& preview() const;
    QSize canvasSize() const;
    // The settings as the next preview renders them (the controls applied
    // to a copy of the settings).
    settings::Settings previewSettings() const;
    // The frame's settings of `from` written into `to`.
    static void followFrame(const settings::Settings& from, settings::Settings& to);

    void updatecanvas();
    void updateControls();
    void SaveButton1_Action();
    void CancelButton1_Action();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void build();
    void buildTopStrip(const Placer& win);
    QList<Placer> buildTabPanel(const Placer& win);
    void buildTextLinePage(const Placer& page, int number, const QStringList& fonts);
    void buildPreviewArea(const Placer& win);
    void buildOverlayPage(const Placer& page);
    void buildBordersPage(const Placer& page);
    void buildFramesPage(const Placer& page);
    void buildFileAttributesPage(const Placer& page);
    void buildTipsPage(const Placer& page);
    void LoadControls();
    void saveControls(settings::Settings& target) const;
    void rerender();
    void fieldToSlider(QLineEdit* field, QSlider* slider, int offset);
    void sliderToField(QSlider* slider, QLineEdit* field, int offset);
    void chooseInto(ColourSwatch* swatch, const QColor& start);
    void appendCopyright(QLineEdit* field);
    void editLine(QLineEdit* field);
    void chooseOverlay();
    void removeOverlay();
    void ShowFrameBox_Action();
    void frameColour(ColourSwatch* swatch);
    void chooseFrameImage();
    void SingleImagePopup_Change(int row);
    void checkDate(QLineEdit* field, const QString& message);
    void pickDate(QLineEdit* field);
    void CanvasColorButton_Action();
    void newBackdrop(QSize size);
    void fillFrameImages();
    void LoadWatermarkFiles();

    settings::Settings& settings_;
    std::unique_ptr<widgets::SettingBindings> bindings_;
    widgets::EditGuard* edits_ = nullptr;
    ColourChooser chooseColour_;
    Renderer render_;
    ModalRun runModal_;
    bool windowOpening_ = false;
    QImage overlay_;    // the overlay picture chosen on "Image 1"
    QImage frameImage_; // the image frame chosen on "Frames"
    PictureCanvas* canvas_ = nullptr;
    PictureCanvas* thumbnail_ = nullptr;
    ColourSwatch* backdrop_ = nullptr;
    // The controls the window reads or changes once built.
    // The controls of one text line, on its tab.
    struct TextLineControls {
        QLineEdit* text = nullptr;
        QPushButton* more = nullptr;
        QComboBox *position = nullptr, *fontPop = nullptr, *size = nullptr;
        QToolButton *bold = nullptr, *italic = nullptr, *underline = nullptr;
        ColourSwatch* colour = nullptr;
        QPushButton* colourButton = nullptr;
        QToolButton* copyright = nullptr;
        QSlider* rotation = nullptr;
        QLineEdit* rotationText = nullptr;
        QLabel* brightnessCaption = nullptr;
        QSlider* trans = nullptr;
        QLineEdit* transField = nullptr;
        QCheckBox* tile = nullptr;
        QComboBox *scale = nullptr, *effect = nullptr;
        ColourSwatch* effectColour = nullptr;
    };
    void connectTextLine(const TextLineControls& line);
    // The controls and the settings they show, in the order they are filled.
    QList<widgets::SettingBinding> bindingRows() const;
    TextLineControls lines_[2];
    // Each line's and the overlay's position: x and y of line 1, line 2, the overlay.
    QLineEdit* positionFields_[6] = {};
    QLineEdit* canvasWidth_ = nullptr;
    QLineEdit* canvasHeight_ = nullptr;
    QRadioButton* transparencyMode_ = nullptr;
    QComboBox* savedSetups_ = nullptr;
    QLineEdit* overlayPath_ = nullptr;
    QCheckBox* showFrame_ = nullptr;
    QRadioButton* imageFrameKind_ = nullptr;
    QComboBox* frameImages_ = nullptr;
    struct FrameSlider {
        QSlider* slider = nullptr;
        QLabel* value = nullptr;
    };
    FrameSlider frameSliders_[3]; // transparency, frame width, matte width
    QRadioButton* colourFrameKind_ = nullptr;
    ColourSwatch* frameColour_ = nullptr;
    ColourSwatch* matteColour_ = nullptr;
    QRadioButton* scaleFrame_ = nullptr;
    QRadioButton* tileFrame_ = nullptr;
    // The Custom boxes of line 1, line 2 and the overlay.
    QCheckBox* customBoxes_[3] = {};
    QRadioButton* brightnessMode_ = nullptr;
    QComboBox* overlayPosition_ = nullptr;
    QCheckBox* overlayScale_ = nullptr;
    QComboBox* overlayScalePop_ = nullptr;
    QCheckBox* overlayTile_ = nullptr;
    // The edge bands, in the page's order: top, left, right, bottom.
    struct Band {
        QCheckBox* box = nullptr;
        ColourSwatch* colour = nullptr;
        QLineEdit* height = nullptr;
    };
    Band bands_[4];
    // A file attribute: its box and the value it sets.
    struct FileAttribute {
        QCheckBox* box = nullptr;
        QWidget* field = nullptr;
    };
    FileAttribute fileCreated_, fileModified_, fileComment_;
    QCheckBox* fileAttributesOnly_ = nullptr;
    QList<QWidget*> frameWidgets_; // what "Show Frames on Images" switches
    QList<Enabling> enabling_;
    // Set while a typed value moves its slider: a value the slider cannot
    // hold stays in the field as typed.
    bool fieldMovesSlider_ = false;
};

} // namespace merxly::ui::watermark
