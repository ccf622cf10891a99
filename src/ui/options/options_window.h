#pragma once

#include "settings/settings.h"
#include "ui/widgets/setting_bindings.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>
#include <utility>

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QVBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace merxly::settings {
struct OrderMethodRow;
}

namespace merxly::ui::widgets {
class WindowOpener;
}

namespace merxly::ui::options {

class ColourSwatch;

// One row of the window's binding table: the control's binding and its
// places in the opening and the saving sequence (0: not in that sequence).
// Rows of one step keep the order of the table. A plain row, whose control
// and setting no other row or hook touches, gives no steps: it is bound
// where its control is made, and loaded and saved after the ordered rows in
// the order the controls were bound.
struct OptionRow {
    static constexpr int kPlain = std::numeric_limits<int>::max();

    OptionRow(widgets::SettingBinding plain) : binding(std::move(plain)) {}
    OptionRow(int open, int save, widgets::SettingBinding ordered)
        : openStep(open), saveStep(save), binding(std::move(ordered)) {}

    int openStep = kPlain;
    int saveStep = kPlain;
    widgets::SettingBinding binding;
};

// Asks the user for a colour: nullopt when the dialog is cancelled.
using ColourChooser =
    std::function<std::optional<QColor>(const QString& prompt, const QColor& start)>;

// "Format HTML and Cart Options": the site-wide settings on 22 pages chosen
// in a tree. The controls are the working copy of the settings: they are
// filled once, when the window is made, and written back by Save; Save and
// Cancel only hide the window. Cancel with edits asks first, and undoes
// the edits it discards. A few controls write their
// setting at once (the page colour pickers, the table border, the single
// pull-down box, the folder buttons), as do the windows opened from it.
class OptionsWindow final : public QWidget {
    Q_OBJECT
public:
    OptionsWindow(settings::Settings& settings, widgets::WindowOpener& opener,
                  const QWidget* projectWindow = nullptr, QWidget* parent = nullptr);
    ~OptionsWindow() override;

    // The colour dialog every picker of the window uses (tests script it).
    static void setColourChooser(ColourChooser chooser);

    // Checks the style sheet address and writes the controls back into the
    // settings; false when nothing was written.
    bool SaveClose();

    // A check box and the controls it enables while it is on.
    struct EnablingRow {
        QPointer<QAbstractButton> box;
        QList<QWidget*> controls;
    };
    // The binding table, the enabling rows, and the names of their controls
    // that the window lacks (none, when it is built right).
    const QList<OptionRow>& rows() const { return rows_; }
    const QList<EnablingRow>& enablingRows() const { return enabling_; }
    QStringList missingControls() const;

    // The picture the logo preview shows (null while it shows none).
    QImage logoPreview() const { return logoPicture_; }
    void showLogo(const QImage& picture);
    // Chooses "Yes" (0), "No" (1) or "Custom" (2) for the logo and shows
    // the preview.
    void selectLogo(int choice);

public Q_SLOTS:
    // Takes the billing and shipping boxes and their captions from the
    // settings again; the billing and shipping window calls it after it
    // saved. The window also does it by itself when it becomes active and
    // finds those settings changed by another window.
    void refreshFromSettings();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The frame: window, tree, pages, buttons, bindings, opening, saving.
    void buildFrame();
    QWidget* page(int number) const;
    void fillTree();
    void treeClicked(QTreeWidgetItem* item);
    void treeExpanded(QTreeWidgetItem* item);
    void treeCollapsed(QTreeWidgetItem* item);
    void paintGroupRows();
    void Event_Open();
    void SaveButton1_Action();
    // Cancel and Escape: hides the window, asking first when its controls
    // were changed since it opened or saved; discarded edits are undone.
    void CancelButton1_Action();
    // The settings as Save would write the controls over `over`.
    settings::Settings written(const settings::Settings& over) const;
    void rememberControls();
    bool hasChanges() const;
    QPushButton* launcher(const QString& name, const QString& caption, const QString& window,
                          QAbstractButton* gatingBox = nullptr);
    void refreshLaunchers();
    template <typename W> W* child(const QString& name) const { return findChild<W*>(name); }
    // The boxes that enable other controls, one enabling row each.
    enum class Enabler {
        Sales,
        Search,
        Currency,
        ImageHeight,
        ProcessFee,
        ClientPrint,
        FinalCheckout,
        Stripes,
        TitleBackground,
        BlankBackground,
        TotalBackground,
        Watermark,
        FinalPost,
        StyleSheet,
        Login,
        MySql,
        CartImage,
        MinimumOrder,
        Bcc,
        EmailFriend,
        FrameImage,
        ItemCount,
        Comments,
        Count
    };
    // Makes `box` the box of its enabling row, or `control` one of the
    // controls it enables, where the control is made.
    template <typename W> W* enabler(Enabler row, W* box) {
        enabling_[int(row)].box = box;
        return box;
    }
    template <typename W> W* enabled(Enabler row, W* control) {
        enabling_[int(row)].controls.append(control);
        return control;
    }
    // Binds `control` where it is made: a plain row of the binding table.
    template <typename W> W* bound(W* control, const widgets::bind::Binder& binder) {
        rows_.append(OptionRow(binder(control)));
        return control;
    }
    // As bound, for a row with its places in the opening and saving sequence.
    template <typename W>
    W* bound(W* control, int openStep, int saveStep, const widgets::bind::Binder& binder) {
        rows_.append(OptionRow(openStep, saveStep, binder(control)));
        return control;
    }
    std::optional<QColor> pickColour(const QString& prompt, const QString& start) const;

    // Pages 0 and 1: order method and cart details.
    void buildOrderPages();
    void buildCartDetailsPage();
    void addCartDescriptionGroup(QVBoxLayout& column);
    void addCartImageGroup(QVBoxLayout& outer);
    QList<OptionRow> orderRows();
    // Pages 2 to 4: cart options.
    void buildCartOptionPages();
    void buildTitlesSearchPage();
    void buildFeePrintPage();
    void buildTaxCommentsPage();
    // Pages 5, 6, 19 and 20: billing, shipping, MySQL, e-mail a friend.
    void buildCheckoutPages();
    void buildBillingPage();
    void buildShippingPage();
    void buildMySqlPage();
    void buildEmailFriendPage();
    QList<OptionRow> checkoutRows();
    void UpdateBS();
    void rememberBillingShipping();
    bool billingShippingChanged() const;
    // Pages 8, 9 and 11: advanced, themes, meta tags.
    void buildAdvancedPages();
    void buildAdvancedPage();
    void addFinalCheckoutRows(QVBoxLayout& outer);
    void addPreprocessingRows(QVBoxLayout& outer);
    void buildThemesPage();
    int addRowColourPickers(QGridLayout& grid, int row);
    void buildMetaTagsPage();
    QList<OptionRow> advancedRows();
    // Pages 10, 12 and 14: page properties, tables, style sheet.
    void buildLookPages();
    void buildPagePropertiesPage();
    void addPageColourPickers(QGridLayout& grid);
    void pickPageColour(qsizetype n);
    QWidget* pageColourPreview();
    void buildTablesPage();
    void addTableCellControls(QGridLayout& cellGrid);
    void addTableBorderControls(QVBoxLayout& outer);
    void buildStyleSheetPage();
    QList<OptionRow> lookRows();
    void showPageColours();
    void showBackgroundSample();
    void CreateBGImage(const QString& path);
    void showBackgroundPicture(const QImage& picture, const QString& path);
    void BGImageButton_Action();
    void RemoveButton_Action();
    void HexCodeField_LostFocus();
    void ParseCSS();
    void LoadCSS();
    void rememberChosenClasses();
    void classPopChanged();
    // Pages 13, 15 and 18: fonts, image options, template and logo.
    void buildFontImagePages();
    void buildFontsPage();
    void buildImageOptionsPage();
    void buildTemplateLogoPage();
    QList<OptionRow> fontImageRows();
    void CustomTemplateButton_Action();
    void pLogoPop_Change();
    // Pages 7, 16, 17 and 21: login, texts, discounts.
    void buildLoginTextPages();
    void buildLoginPage();
    void buildAboveTextPage();
    void buildBelowTextPage();
    void buildDiscountsPage();
    QList<OptionRow> loginTextRows();

    settings::Settings& settings_;
    widgets::WindowOpener& opener_;
    QStackedWidget* pages_ = nullptr;
    QTreeWidget* tree_ = nullptr;
    QLabel* subMenuText_ = nullptr;
    bool listboxOpening_ = false;
    QList<OptionRow> rows_;
    QList<EnablingRow> enabling_ = QList<EnablingRow>(int(Enabler::Count));
    struct Launcher {
        QPointer<QPushButton> button;
        QString window;
        QPointer<QAbstractButton> gatingBox;
    };
    QList<Launcher> launchers_;

    // The page colours' swatches and the preview's texts in those colours
    // (none for the background), in the order of their table.
    QList<ColourSwatch*> pageSwatches_;
    QList<QLabel*> pageSamples_;
    QLineEdit* backgroundPath_ = nullptr;
    QLineEdit* backgroundHex_ = nullptr;
    QLabel* backgroundCanvas_ = nullptr;
    ColourSwatch* backgroundSample_ = nullptr;
    ColourSwatch* cellSwatch_ = nullptr;
    ColourSwatch* tableSwatch_ = nullptr;
    ColourSwatch* stripeSwatches_[2] = {};
    ColourSwatch* titleSwatch_ = nullptr;
    ColourSwatch* blankSwatch_ = nullptr;
    ColourSwatch* totalSwatch_ = nullptr;
    // A formatted text's style sheet class, and the format controls a chosen
    // class overrides.
    struct ClassChoice {
        QComboBox* pop = nullptr;
        QList<QWidget*> formats;
    };
    ClassChoice aboveClass_, belowClass_, descriptionClass_;

    QCheckBox* cssEnabled_ = nullptr;
    QLineEdit* cssUrl_ = nullptr;
    QComboBox* indexSuffix_ = nullptr;
    // Carries the full-size picture link choice.
    QComboBox* popMenu_ = nullptr;
    // The page and cookie names, the picture heights, the currency sign and
    // the login, which the opening and saving sequence orders.
    QLineEdit* indexFile_ = nullptr;
    QLineEdit* albumFile_ = nullptr;
    QLineEdit* cookieName_ = nullptr;
    QLineEdit* cookiePath_ = nullptr;
    QLineEdit* thumbHeight_ = nullptr;
    QLineEdit* imageHeight_ = nullptr;
    QLineEdit* dollar_ = nullptr;
    QCheckBox* loginBox_ = nullptr;
    QLineEdit* loginPass_ = nullptr;
    // The logo and the page template.
    QLabel* logoCanvas_ = nullptr;
    QComboBox* logoPop_ = nullptr;
    QRadioButton* basicTemplate_ = nullptr;
    QRadioButton* customTemplate_ = nullptr;
    QLineEdit* templatePath_ = nullptr;
    // The billing and shipping boxes, by their number.
    QList<QCheckBox*> billingBoxes_;
    QList<QCheckBox*> shippingBoxes_;
    QCheckBox* sameAsBilling_ = nullptr;
    // Each order method's radio, as its row of the method table made it.
    QList<std::pair<const settings::OrderMethodRow*, QRadioButton*>> methodRadios_;

    // Working copies that Save writes.
    QString icellbg_;
    QString stripeColour1_, stripeColour2_, blankColour_, totalColour_;
    // The local style sheet and what was read from it.
    QString cssFile_;
    QString cssStyles_;
    QString cssA_, cssB_, cssD_;
    bool passedWindowFirstShot_ = false;
    bool loadingCss_ = false;
    // The logo preview's picture.
    QImage logoPicture_;
    // The billing and shipping settings as this window last read or wrote
    // them, to notice another window's changes.
    QList<bool> billingShippingSeen_;
    // The settings the controls were last loaded or saved over, and what
    // Save would have written over them then.
    settings::Settings controlsOver_;
    settings::Settings controlsSeen_;
    QStringList captionsSeen_;
};

} // namespace merxly::ui::options
