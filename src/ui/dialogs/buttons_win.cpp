/*
 * Shows a theme pop-up over a four-by-three grid of button previews and keeps the stored cart
 * theme in step with the pop-up. A change of entry runs ThemePop_Change, which stores the index,
 * offers the custom images window where needed and passes a folder, or an empty string, to
 * LoadTheme to fill the grid. The constructor builds the widgets, connects them and finally calls
 * Event_Open, which selects the stored theme. Closing runs through closeEvent, which restores the
 * theme found at opening unless saved_ was set first.
 */
#include "ui/dialogs/buttons_win.h"

#include "platform/app_paths.h"
#include "platform/guarded.h"
#include "platform/image_reading.h"
#include "platform/user_interaction.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "site/buttons/cart_buttons.h"
#include "ui/dialogs/custom_theme_win.h"
#include "ui/widgets/fixed_placement.h"
#include "ui/widgets/layout_font.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include <array>
#include <stdexcept>

using merxly::settings::Settings;

namespace merxly::ui::dialogs {
namespace {

using site::buttons::Kind;

// The previews in the grid, row by row, with their labels. The add-to-cart
// preview asks for its file in another letter case than the site's name for
// it; the theme folders hold the one file, found whatever its case.
struct Preview {
    const char* label;
    Kind kind;
    const char* fileName;
};
// The position in this table ties everything together: entry i is drawn in canvases_[i], held in
// previews_[i] and placed by i in the grid. Reordering entries moves the previews on screen.
constexpr Preview kPreviews[12] = {
    {"View Cart Button", Kind::ViewCart, "viewcartPic1.gif"},
    {"Checkout Button", Kind::Checkout, "CheckoutPic1.gif"},
    {"Submit Button", Kind::Submit, "submitPic1.gif"},
    {"Album Buttons", Kind::ViewAlbum, "viewAlbumPic1.gif"},
    {"Delete Button", Kind::Delete, "DeletePic1.gif"},
    {"Empty Cart", Kind::EmptyCart, "EmptycartPic1.gif"},
    {"Index Button", Kind::ViewIndex, "viewIndexPic1.gif"},
    {"Add to Cart", Kind::AddToCart, "addToCartPic1.gif"},
    {"Next Page", Kind::NextPage, "NextpagePic1.gif"},
    {"Previous Page", Kind::PreviousPage, "previousPagePic1.gif"},
    {"Change", Kind::Change, "ChangePic1.gif"},
    {"Home Button", Kind::Home, "HomePic1.gif"},
};

// Preview i stands in column i % 4 and row i / 4. Entry 6, the index button, gets column 2 and row
// 1, so its left edge is 360, its label top 156 and its canvas top 182.
constexpr int kLefts[4] = {20, 190, 360, 527};
constexpr int kCanvasTops[3] = {92, 182, 274};
constexpr int kLabelTops[3] = {68, 156, 250};

// The position of a name is the value stored as the current theme, so "Theme 3" is stored as 3.
// Inserting or reordering names would change what already stored themes mean.
const char* const kThemeNames[] = {
    "JavaScript Button",
    "Theme 1",
    "Theme 2",
    "Theme 3",
    "Theme 4",
    "Theme 5",
    "Custom 1 (supply images)",
    "Custom 2 (give URL to images)",
};

QFont systemFont(int size = 12) {
    return ui::widgets::layoutFont(QStringLiteral("System"), size);
}

// The file of that name in the folder, or one whose name differs only in
// letter case.
QString fileIgnoringCase(const QString& folder, const QString& name) {
    // An exact match wins, so the folder is listed only when the name as given is not a file. With
    // no match at all the exact path is still returned, and the caller finds out when it reads the
    // picture.
    const QDir dir(folder);
    if (QFileInfo(dir.filePath(name)).isFile())
        return dir.filePath(name);
    for (const QString& entry : dir.entryList(QDir::Files)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

QImage blankPicture() {
    // A new QImage has undefined pixels, so the fill is needed before it can be shown.
    QImage blank(32, 32, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    return blank;
}

} // namespace

ButtonsWin::ButtonsWin(Settings& settings, QWidget* parent)
    : QWidget(parent, Qt::Window), settings_(settings) {
    setObjectName(QStringLiteral("ButtonsWin"));
    setWindowTitle(QStringLiteral("Set Theme Buttons"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(698, 370);
    setMinimumSize(64, 64);
    setMaximumSize(32000, 32000);

    auto* heading = ui::widgets::placeAt(
        new QLabel(QStringLiteral("Select Your Theme (choose custom to make your own) :"), this),
        QStringLiteral("StaticText11"), QRect(38, 14, 380, 20));
    heading->setTextFormat(Qt::PlainText);
    heading->setFont(systemFont());

    themePop_ = ui::widgets::placeAt(new QComboBox(this), QStringLiteral("ThemePop"),
                                     QRect(380, 14, 307, 20));
    themePop_->setFont(systemFont());
    // The first item added makes itself current. That happens before the change signal is
    // connected, so filling the list stores no theme.
    for (const char* name : kThemeNames)
        themePop_->addItem(QLatin1String(name));
    themePop_->setCurrentIndex(0);

    configure_ = ui::widgets::placeAt(new QPushButton(QStringLiteral("Configure Buttons"), this),
                                      QStringLiteral("PushButton1"), QRect(527, 40, 160, 20));
    configure_->setFont(systemFont(10));
    configure_->setAutoDefault(false);
    configure_->hide();

    for (int i = 0; i < 12; ++i) {
        const int left = kLefts[i % 4];
        auto* label = ui::widgets::placeAt(new QLabel(QLatin1String(kPreviews[i].label), this),
                                           QStringLiteral("StaticText1(%1)").arg(i),
                                           QRect(left, kLabelTops[i / 4], 160, 20));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignCenter);
        label->setFont(systemFont());
        auto* canvas = ui::widgets::placeAt(new QLabel(this), QStringLiteral("canvas1(%1)").arg(i),
                                            QRect(left, kCanvasTops[i / 4], 160, 52));
        // Drawn at its own size from the top-left corner, cut off at the edges.
        canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        canvases_.append(canvas);
    }
    // LoadTheme assigns by index, so all twelve places must exist before Event_Open runs.
    previews_.resize(12);

    auto* cancel = ui::widgets::placeAt(new QPushButton(QStringLiteral("Cancel"), this),
                                        QStringLiteral("CancelButton1"), QRect(20, 340, 69, 20));
    cancel->setAutoDefault(false);
    auto* save = ui::widgets::placeAt(new QPushButton(QStringLiteral("Save"), this),
                                      QStringLiteral("SaveButton1"), QRect(616, 336, 69, 20));
    save->setDefault(true);

    connect(themePop_, &QComboBox::currentIndexChanged, this, [this] { ThemePop_Change(); });
    connect(configure_, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CancelButton1_Action(); });
    connect(save, &QPushButton::clicked, this, [this] { SaveButton1_Action(); });

    // Must stay last: it can run ThemePop_Change through the connection above, which uses the
    // pop-up, the configure button, the canvases and the previews.
    Event_Open();
}

std::optional<QImage> ButtonsWin::preview(int i) const {
    // An index outside the list also gives nullopt, as value() returns a default element there.
    return previews_.value(i);
}

void ButtonsWin::Event_Open() {
    const qint32 theme = settings_.get(keys::ButtonsForCart::CurrentTheme);
    // Remembered before the pop-up is touched, because ThemePop_Change writes the same setting.
    openedTheme_ = theme;
    // A theme outside the pop-up's entries (from an edited project file)
    // selects none and shows no picture; it stays stored until a choice.
    if (theme < 0 || theme >= themePop_->count()) {
        const QSignalBlocker quiet(themePop_);
        themePop_->setCurrentIndex(-1);
        return;
    }
    // Setting the index it already has emits no signal, so the grid would stay empty. With 0
    // stored the pop-up is already at 0 and the handler is called directly; with 3 stored the
    // change to 3 calls it.
    if (themePop_->currentIndex() == theme)
        ThemePop_Change();
    else
        themePop_->setCurrentIndex(theme);
}

void ButtonsWin::ThemePop_Change() {
    platform::guarded(QStringLiteral("error in buttonsWin.Change themes"), false, [this] {
        const int theme = themePop_->currentIndex();
        if (theme < 0)
            return true;
        // Stored before the custom images window can be made, since that window reads the current
        // theme while it is built to choose between file paths and URLs.
        settings_.set(keys::ButtonsForCart::CurrentTheme, theme);
        configure_->hide();
        QString folder;
        if (theme == site::buttons::kCustomFiles || theme == site::buttons::kCustomUrls) {
            configure_->show();
            bool anyEmpty = false;
            // Both custom themes use the same image settings, so one empty setting of any kind
            // opens the window under either of them.
            for (int k = 0; k < site::buttons::kKindCount; ++k)
                anyEmpty =
                    anyEmpty || settings_.get(site::buttons::imageSetting(Kind(k))).isEmpty();
            // exec() returns only when the window is closed, so LoadTheme below sees the paths
            // just saved. Cancelling there does not undo the choice of theme. The pointer is not
            // kept, as the window deletes itself on closing.
            if (anyEmpty)
                CustomThemeWin::instance(settings_)->exec();
        } else if (theme != site::buttons::kFormButtons) {
            folder = site::buttons::themeFolderName(theme);
        }
        LoadTheme(folder);
        return true;
    });
}

// Collects all twelve pictures in a local array before it touches the widgets. Each ends in one of
// three states: a picture, the white blank, or nullopt for an empty canvas. The folder is used
// only for a built-in set; when it is empty the pop-up's index decides.
void ButtonsWin::LoadTheme(const QString& folder) {
    platform::guarded(QStringLiteral("error in Load Theme"), false, [&] {
        const int theme = themePop_->currentIndex();
        std::array<std::optional<QImage>, 12> pictures;
        // The white blank is what remains for the URL theme, and for each custom file that the
        // loop below skips.
        pictures.fill(blankPicture());
        if (theme == site::buttons::kFormButtons) {
            pictures.fill(std::nullopt);
        } else if (!folder.isEmpty()) {
            const QString buttons = platform::AppPaths::resourceFolder(QStringLiteral("buttons"));
            // An empty path is kept empty because QDir takes an empty string as the current
            // directory, and the theme would then be looked for there.
            const QString themeFolder =
                buttons.isEmpty() ? QString() : QDir(buttons).filePath(folder);
            // Throwing leaves before the final loop, so the previews keep showing the earlier
            // theme.
            if (themeFolder.isEmpty() || !QFileInfo(themeFolder).isDir())
                throw std::runtime_error("the theme folder cannot be reached");
            for (int i = 0; i < 12; ++i) {
                const QImage picture = platform::readPicture(
                    fileIgnoringCase(themeFolder, QLatin1String(kPreviews[i].fileName)));
                pictures[i] = picture.isNull() ? std::nullopt : std::optional<QImage>(picture);
            }
        } else if (theme == site::buttons::kCustomFiles) {
            for (int i = 0; i < 12; ++i) {
                const QString path = settings_.get(site::buttons::imageSetting(kPreviews[i].kind));
                const QFileInfo item(path);
                // A setting that is empty, relative or names nothing on disk keeps the blank. A
                // file that exists but gives no picture becomes nullopt instead, and its canvas is
                // cleared.
                if (path.isEmpty() || !item.isAbsolute() || !item.exists())
                    continue;
                const QImage picture = platform::readPicture(path);
                pictures[i] = picture.isNull() ? std::nullopt : std::optional<QImage>(picture);
            }
        }
        // Only a complete set replaces what the previews show.
        for (int i = 0; i < 12; ++i) {
            previews_[i] = pictures[i];
            if (pictures[i])
                canvases_[i]->setPixmap(QPixmap::fromImage(*pictures[i]));
            else
                canvases_[i]->clear();
        }
        return true;
    });
}

// With no entry selected the index is -1 and nothing is written, so a stored theme the pop-up does
// not list survives a Save.
void ButtonsWin::SaveButton1_Action() {
    platform::guarded(QStringLiteral("error in buttonWin.savebutton"), false, [this] {
        if (themePop_->currentIndex() >= 0)
            settings_.set(keys::ButtonsForCart::CurrentTheme, themePop_->currentIndex());
        // Must come before close(), because closeEvent reads it to decide whether to restore the
        // old theme.
        saved_ = true;
        close();
        return true;
    });
}

// Only the theme goes back. Image settings saved from the custom images window in the meantime
// stay as they are.
void ButtonsWin::closeEvent(QCloseEvent* event) {
    // Every way out but Save takes the choices back.
    if (!saved_)
        settings_.set(keys::ButtonsForCart::CurrentTheme, openedTheme_);
    QWidget::closeEvent(event);
}

void ButtonsWin::CancelButton1_Action() {
    platform::guarded(QStringLiteral("error in buttonWin.cancelbutton"), false, [this] {
        close();
        return true;
    });
}

void ButtonsWin::PushButton1_Action() {
    platform::guarded(QStringLiteral("error in buttonWin.customthemewin.show"), false, [this] {
        // Reuses the window if one is already open, and raise() then brings it to the front.
        // Unlike the exec() in ThemePop_Change, show() does not wait for it to close.
        CustomThemeWin* custom = CustomThemeWin::instance(settings_);
        custom->show();
        custom->raise();
        return true;
    });
}

void ButtonsWin::keyPressEvent(QKeyEvent* event) {
    // Closes without setting saved_, so the theme from the opening comes back. Other modifiers
    // held together with Control do not prevent it.
    if ((event->modifiers() & Qt::ControlModifier) && event->key() == Qt::Key_W) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        SaveButton1_Action();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace merxly::ui::dialogs
