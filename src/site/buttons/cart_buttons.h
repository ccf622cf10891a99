#pragma once

#include "settings/settings.h"

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// The cart buttons of the published site: each generator returns one
// button's text in the look the button theme selects (plain form buttons,
// the five built-in image sets, the merchant's own image files, image URLs)
// and names the image file the button needs in the folder being written.
// Generators copy nothing and show nothing: the caller hands the image to
// the site output (placeButton) and reports the messages.
namespace merxly::site::buttons {

// The twelve kinds of cart button, in the order of their image settings.
enum class Kind {
    ViewCart,
    Checkout,
    Submit,
    Delete,
    EmptyCart,
    ViewIndex,
    ViewAlbum,
    NextPage,
    PreviousPage,
    Home,
    AddToCart,
    Change,
};
inline constexpr int kKindCount = 12;

inline constexpr int index(Kind kind) {
    return static_cast<int>(kind);
}

// The button themes that are no built-in image set; every other value is
// one, in the folder "cart" followed by the value.
inline constexpr qint32 kFormButtons = 0;
inline constexpr qint32 kCustomFiles = 6;
inline constexpr qint32 kCustomUrls = 7;

// The built-in image of a kind, as it is named in every theme folder and in
// the category folder it is copied into ("viewcartPic1.gif").
QString builtInFileName(Kind kind);
// The kind's image setting: a file path under theme 6, a URL under theme 7.
const settings::Key<QString>& imageSetting(Kind kind);
// The folder of a built-in theme inside the application's "buttons" folder.
QString themeFolderName(qint32 theme);

// What the generators read, taken from the settings once per run (or per
// call outside a run).
struct ButtonSettings {
    qint32 theme = kFormButtons;
    // The built-in theme's folder ("…/buttons/cart3"), empty when it does
    // not exist; unused by themes 0, 6 and 7.
    QString themeFolder;
    std::array<QString, kKindCount> images; // the image settings, by kind

    QString fileSuffix;      // prefs.filesuffix
    QString fileIndexName;   // prefs.FileIndexName
    QString albumIndexName;  // prefs.AfileIndexName
    bool payPalCart = false; // prefs.BevelPayPal

    QString textViewCart;  // prefs.TextViewCart
    QString textCheckout;  // prefs.TextCheckout
    QString textAlbum;     // prefs.TextAlbumLink
    QString textViewIndex; // prefs.TextViewIndex
    QString textHome;      // prefs.TextEventLink
    QString textNext;      // prefs.TextNext
    QString textPrevious;  // prefs.TextPrevious
    QString textAddToCart; // prefs.textcartAddtocart
    QString textSubmit;    // prefs.textcartsubmit
    QString textDelete;    // prefs.textcartdelete
    QString textEmptyCart; // prefs.textcartemptycart
    QString textChange;    // prefs.textcartChange
};
// buttonsFolder is the application's "buttons" resource folder (empty when
// there is none).
ButtonSettings readButtonSettings(const settings::Settings& settings, const QString& buttonsFolder);

// An image a button needs in the folder its page refers to: the source file
// and the name it bears there.
struct ImageCopy {
    Kind kind = Kind::ViewCart;
    QString source;
    QString fileName;
};

// One generator's result. After a failure the text is empty and messages
// hold what the merchant is told, in order; the page goes on without the
// button.
struct Button {
    QString text;
    std::optional<ImageCopy> image; // themes 1 to 6
    QStringList messages;
};

// Page links (depth: folders between the page and the category folder).
Button ButtonViewCartCreate(const ButtonSettings& s, int depth, const QString& query);
Button ButtonCheckoutCreate(const ButtonSettings& s, int depth, const QString& query);
Button ButtonViewAlbumCreate(const ButtonSettings& s, int depth, bool withReturn);
Button ButtonViewIndexCreate(const ButtonSettings& s, int depth, bool withReturn,
                             const QString& tail);

// Home leads to the main index page at the root of the output folder; Next
// and Previous to a product page beside the calling one.
Button ButtonEventHomeCreate(const ButtonSettings& s, int depth);
Button ButtonNextPageCreate(const ButtonSettings& s, const QString& pageName, int depth);
Button ButtonPreviousPageCreate(const ButtonSettings& s, const QString& pageName, int depth);

// cookieArgs is the whole argument list of the cart script's setCookie call.
// The result never holds a carriage return.
Button ButtonAddToCartCreate(const ButtonSettings& s, const QString& cookieArgs, int depth,
                             const QString& itemNumber);
Button ButtonSubmitCreate(const ButtonSettings& s, bool withPayPal);

// Script statements for the cart pages' table script and order-form button.
Button ButtonDeleteCreate(const ButtonSettings& s);
Button ButtonEmptyCartCreate(const ButtonSettings& s, int depth);
Button ButtonChangeCreate(const ButtonSettings& s);
Button ButtonCheckout1Create(const ButtonSettings& s, const QString& orderFormAddress);
Button ButtonCheckout1CreatePOST(const ButtonSettings& s, const QString& orderFormAddress);

} // namespace merxly::site::buttons
