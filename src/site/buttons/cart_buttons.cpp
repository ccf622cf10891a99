/*
 * Builds the markup or script text of the shop's buttons from settings gathered beforehand by
 * readButtonSettings. The theme number picks one of four forms: a plain form button, the
 * merchant's own image file, an image address, or a picture from a built-in theme folder. The
 * functions that build a button handle the form button themselves and call resolveImage for the
 * rest, which names the image and records any copy the site needs. When that fails, the button
 * comes back with messages and an empty text. Depth counts the folder levels to climb with "../".
 */
#include "site/buttons/cart_buttons.h"

#include "base/text_helpers.h"
#include "base/xml_element.h"
#include "settings/keys/methods/paypal.h"
#include "settings/keys/page/buttons_and_styles.h"
#include "settings/keys/page/file_names.h"
#include "settings/keys/page/logo_and_cells.h"
#include "settings/keys/page/navigation.h"
#include "settings/keys/page/page_kind.h"
#include "site/escape/escape.h"
#include "site/pages/cart_table.h"
#include "site/templates/template_renderer.h"

#include <QDir>
#include <QFileInfo>

using merxly::base::kCr;
using merxly::settings::Key;
using merxly::settings::Settings;

namespace merxly::site::buttons {
namespace {

// Ties a button kind to the file name of its built-in picture and to the setting that holds the
// merchant's own image.
struct KindRow {
    // Must equal the row's position, since lookups index the table by kind while
    // readButtonSettings walks its rows.
    Kind kind;
    const char* fileName;
    const Key<QString>* setting;
};

// In the order of Kind.
const KindRow kKinds[kKindCount] = {
    {Kind::ViewCart, "viewcartPic1.gif", &keys::ButtonsForCart::ButtonViewCartURL},
    {Kind::Checkout, "CheckoutPic1.gif", &keys::ButtonsForCart::ButtonCheckoutURL},
    {Kind::Submit, "submitPic1.gif", &keys::ButtonsForCart::ButtonSubmitURL},
    {Kind::Delete, "DeletePic1.gif", &keys::ButtonsForCart::ButtonDeleteURL},
    {Kind::EmptyCart, "EmptycartPic1.gif", &keys::ButtonsForCart::ButtonEmptyCartURL},
    {Kind::ViewIndex, "viewIndexPic1.gif", &keys::ButtonsForCart::ButtonViewIndexURL},
    {Kind::ViewAlbum, "viewAlbumPic1.gif", &keys::ButtonsForCart::ButtonViewAlbumURL},
    {Kind::NextPage, "NextpagePic1.gif", &keys::ButtonsForCart::ButtonNextPageURL},
    {Kind::PreviousPage, "previousPagePic1.gif", &keys::ButtonsForCart::ButtonPreviousPageURL},
    {Kind::Home, "HomePic1.gif", &keys::ButtonsForCart::ButtonEventHomeURL},
    {Kind::AddToCart, "AddToCartPic1.gif", &keys::ButtonsForCart::ButtonAddToCartURL},
    {Kind::Change, "ChangePic1.gif", &keys::ButtonsForCart::ButtonChangeURL},
};

// The ways a button can be drawn; the theme number decides which, through formOf.
enum class Form { FormButton, CustomFile, CustomUrl, BuiltIn };

// A number that is none of the three constants counts as a built-in theme, so an unknown one fails
// later, when no folder of its name is found.
Form formOf(qint32 theme) {
    if (theme == kFormButtons)
        return Form::FormButton;
    if (theme == kCustomFiles)
        return Form::CustomFile;
    if (theme == kCustomUrls)
        return Form::CustomUrl;
    return Form::BuiltIn;
}

// "../" once for each folder level between the page and the category folder.
QString prefix(int depth) {
    // Depth 2 gives "../../"; zero or a negative depth gives nothing.
    return depth > 0 ? QStringLiteral("../").repeated(depth) : QString();
}

// Escapes for an attribute only; the script buttons leave the further escaping for a script string
// to their templates.
QString caption(const QString& text) {
    return escape::attribute(text);
}

// A custom image path gives a file when it is an absolute path that ends in
// a file name; whether the file is there shows when it is copied.
bool namesFile(const QString& path) {
    // A relative path, an empty setting and a path that ends in a slash, such as /pics/, are
    // refused.
    return QFileInfo(path).isAbsolute() && !QFileInfo(path).fileName().isEmpty();
}

QString failureText(const char* generator) {
    return QStringLiteral("Error in ") + QLatin1String(generator);
}

// The image of an image theme: its name as the page refers to it (before
// any "../"), with the copy the button needs. False after a failure, whose
// messages are in the button.
struct Image {
    QString name;
    bool prefixed = true; // a URL takes no "../"
};

bool resolveImage(const ButtonSettings& s, Kind kind, const char* unableText, const char* generator,
                  Image& image, Button& button) {
    const QString& setting = s.images[static_cast<std::size_t>(index(kind))];
    switch (formOf(s.theme)) {
    case Form::FormButton:
        return true;
    case Form::CustomUrl:
        image = {setting, false};
        return true;
    case Form::CustomFile: {
        if (!namesFile(setting)) {
            button.messages = {QLatin1String(unableText), failureText(generator)};
            return false;
        }
        // The file goes to the site under its last name alone: /pics/red.gif is copied as red.gif,
        // and the page refers to red.gif.
        const QString name = QFileInfo(setting).fileName();
        image = {name, true};
        button.image = ImageCopy{kind, setting, name};
        return true;
    }
    case Form::BuiltIn: {
        if (s.themeFolder.isEmpty()) {
            button.messages = {failureText(generator)};
            return false;
        }
        const QString name = builtInFileName(kind);
        image = {name, true};
        button.image = ImageCopy{kind, QDir(s.themeFolder).filePath(name), name};
        return true;
    }
    }
    return true;
}

// The image source as the page refers to it.
QString sourcePath(const Image& image, int depth) {
    // HomePic1.gif at depth 2 becomes ../../HomePic1.gif; an image address stays as it is at any
    // depth.
    return (image.prefixed ? prefix(depth) : QString()) + image.name;
}

// The image source as an attribute value.
QString source(const Image& image, int depth) {
    // For text that is put together by hand or goes into a script template; the HTML templates get
    // the plain sourcePath.
    return escape::attribute(sourcePath(image, depth));
}

// A form button with its caption and click script; the script's targets
// are pasted as they are built.
QString formButton(const QString& captionText, const QString& click) {
    return site::fill(QStringLiteral("buttons/form-button.html"),
                      {.texts = {{QStringLiteral("caption"), captionText}},
                       .fragments = {{QStringLiteral("click"), Fragment::generated(click)}}})
        .text();
}

// A button image in the link to `target`, which is pasted as it is built;
// with `openIn`, the link goes through the page's OpenIn().
QString imageLink(const Image& image, int depth, const QString* captionText, const QString& target,
                  bool openIn = false) {
    // A null caption picks the template that takes no caption; an empty caption still picks the
    // one that does.
    const Fragment picture =
        captionText ? site::fill(QStringLiteral("buttons/image-alt.html"),
                                 {.texts = {{QStringLiteral("source"), sourcePath(image, depth)},
                                            {QStringLiteral("caption"), *captionText}}})
                    : site::fill(QStringLiteral("buttons/image.html"),
                                 {.texts = {{QStringLiteral("source"), sourcePath(image, depth)}}});
    return site::fill(openIn ? QStringLiteral("buttons/open-in-link.html")
                             : QStringLiteral("buttons/link.html"),
                      {.fragments = {{QStringLiteral("target"), Fragment::generated(target)},
                                     {QStringLiteral("image"), picture}}})
        .text();
}

// The four page links share their forms; T is the link target.
Button pageLink(const ButtonSettings& s, Kind kind, const char* unableText, const char* generator,
                int depth, const QString& captionText, const QString& target, bool withReturn,
                bool withAlt, bool spacesAfterFormButton) {
    // withReturn says that target already contains a returnPart, and so that the link must run as
    // script through OpenIn(); in a plain link the variable would stay mere text.
    Button button;
    if (formOf(s.theme) == Form::FormButton) {
        // The target lands inside a script string. With a return part the result is, for example,
        // OpenIn("index"+returnIndex+".html"), where the part's own quotes close the string and
        // open it again.
        button.text =
            formButton(captionText, QStringLiteral("OpenIn(\"") + target + QStringLiteral("\")")) +
            (spacesAfterFormButton ? QStringLiteral("&nbsp;&nbsp;") : QString()) + kCr;
        return button;
    }
    Image image;
    if (!resolveImage(s, kind, unableText, generator, image, button))
        return button;
    button.text = imageLink(image, depth, withAlt ? &captionText : nullptr, target, withReturn);
    return button;
}

// The cart pages' variable joined into a target between base name and suffix.
QString returnPart(bool withReturn, const char* variable) {
    // For returnIndex this gives "+returnIndex+", quotes included, which makes sense only inside a
    // double-quoted script string.
    return withReturn ? QStringLiteral("\"+") + QLatin1String(variable) + QStringLiteral("+\"")
                      : QString();
}

QString queryPart(const QString& query) {
    // The caller gives the query without a "?"; an empty one adds nothing, not even the "?".
    return query.isEmpty() ? QString() : u'?' + query;
}

// Home, Next and Previous: the same forms around their targets.
Button homeOrPaging(const ButtonSettings& s, Kind kind, const char* unableText,
                    const char* generator, int depth, const QString& captionText,
                    const QString& formButtonClick, const QString& linkTarget) {
    // The click script and the link target come in separately because Home varies its script while
    // its link stays the same; the image's "../" is added here, but not the target's.
    Button button;
    if (formOf(s.theme) == Form::FormButton) {
        button.text = formButton(captionText, formButtonClick) + kCr;
        return button;
    }
    Image image;
    if (!resolveImage(s, kind, unableText, generator, image, button))
        return button;
    button.text = imageLink(image, depth, &captionText, linkTarget);
    return button;
}

Button pagingButton(const ButtonSettings& s, Kind kind, const char* unableText,
                    const char* generator, const QString& pageName, int depth,
                    const QString& captionText) {
    // One encoded name serves both the click script and the link. The page gets no "../", since
    // depth moves just the image.
    const QString encoded = escape::urlLinkName(pageName);
    return homeOrPaging(s, kind, unableText, generator, depth, captionText,
                        QStringLiteral("OpenIn(\"") + encoded + QStringLiteral("\")"), encoded);
}

// The page the cart's script buttons lead to, pasted as it is named.
Fragment cartPage(const ButtonSettings& s) {
    // With suffix .html this is checkout.html, without any "../", so it leads to a page in the
    // same folder.
    return Fragment::generated(QStringLiteral("checkout") + s.fileSuffix);
}

} // namespace

QString builtInFileName(Kind kind) {
    // The kind's index is the row number, so a row out of place would give one button the picture
    // of another.
    return QLatin1String(kKinds[index(kind)].fileName);
}

const Key<QString>& imageSetting(Kind kind) {
    return *kKinds[index(kind)].setting;
}

// Theme 3 looks in the folder cart3.
QString themeFolderName(qint32 theme) {
    return QStringLiteral("cart") + QString::number(theme);
}

ButtonSettings readButtonSettings(const Settings& settings, const QString& buttonsFolder) {
    const pages::CartTable table = pages::readCartTable(settings);
    namespace p = keys::prefs;
    ButtonSettings s;
    s.theme = settings.get(keys::ButtonsForCart::CurrentTheme);
    // Only a built-in theme needs a folder. If it is missing, themeFolder stays empty and nothing
    // is reported here; resolveImage adds the message to each image button that is built.
    if (formOf(s.theme) == Form::BuiltIn && !buttonsFolder.isEmpty()) {
        const QString folder = QDir(buttonsFolder).filePath(themeFolderName(s.theme));
        if (QFileInfo(folder).isDir())
            s.themeFolder = folder;
    }
    // Read for each kind whatever the theme, since resolveImage decides later whether the setting
    // counts.
    for (const KindRow& row : kKinds)
        s.images[static_cast<std::size_t>(index(row.kind))] = settings.get(*row.setting);
    s.fileSuffix = settings.get(p::filesuffix);
    s.fileIndexName = settings.get(p::FileIndexName);
    s.albumIndexName = settings.get(p::AfileIndexName);
    s.payPalCart = settings.get(p::BevelPayPal);
    s.textViewCart = settings.get(p::TextViewCart);
    // This caption and those for add, submit, delete, empty and change come through readCartTable,
    // the others straight from the settings.
    s.textCheckout = table.checkoutText;
    s.textAlbum = settings.get(p::TextAlbumLink);
    s.textViewIndex = settings.get(p::TextViewIndex);
    s.textHome = settings.get(p::TextEventLink);
    s.textNext = settings.get(p::TextNext);
    s.textPrevious = settings.get(p::TextPrevious);
    s.textAddToCart = table.addToCartText;
    s.textSubmit = table.submitText;
    s.textDelete = table.deleteText;
    s.textEmptyCart = table.emptyCartText;
    s.textChange = table.changeText;
    return s;
}

Button ButtonViewCartCreate(const ButtonSettings& s, int depth, const QString& query) {
    // At depth 1 with suffix .html and query a=1 the target is ../viewcart.html?a=1.
    const QString target =
        prefix(depth) + QStringLiteral("viewcart") + s.fileSuffix + queryPart(query);
    return pageLink(s, Kind::ViewCart, "unable to find View Cart Button custom image",
                    "ButtonViewCartCreate", depth, s.textViewCart, target, false, true, false);
}

Button ButtonCheckoutCreate(const ButtonSettings& s, int depth, const QString& query) {
    const QString target =
        prefix(depth) + QStringLiteral("checkout") + s.fileSuffix + queryPart(query);
    // withAlt is false, so the image has no caption and textCheckout shows on the form button
    // alone.
    return pageLink(s, Kind::Checkout, "unable to find Checkout Button custom image",
                    "ButtonCheckoutCreate", depth, s.textCheckout, target, false, false, false);
}

Button ButtonViewAlbumCreate(const ButtonSettings& s, int depth, bool withReturn) {
    const QString target =
        prefix(depth) + s.albumIndexName + returnPart(withReturn, "returnAlbum") + s.fileSuffix;
    // The last argument puts two non-breaking spaces after the form button, which the other page
    // links do without.
    return pageLink(s, Kind::ViewAlbum, "unable to find View Album Button custom image",
                    "ButtonViewAlbumCreate", depth, s.textAlbum, target, withReturn, true, true);
}

Button ButtonViewIndexCreate(const ButtonSettings& s, int depth, bool withReturn,
                             const QString& tail) {
    // The tail follows the suffix as given, so it must bring its own "?" or "#"; queryPart is not
    // used here.
    const QString target = prefix(depth) + s.fileIndexName + returnPart(withReturn, "returnIndex") +
                           s.fileSuffix + tail;
    return pageLink(s, Kind::ViewIndex, "unable to find View Index Button custom image",
                    "ButtonViewIndexCreate", depth, s.textViewIndex, target, withReturn, true,
                    false);
}

Button ButtonEventHomeCreate(const ButtonSettings& s, int depth) {
    // The target gets one further "../" in both uses below, so Home leads one level above the
    // category folder. At depth 1 with index name "index" and suffix .html the link is
    // ../../index.html, while a copied image is looked for one level up, as ../HomePic1.gif.
    const QString target = prefix(depth) + s.fileIndexName + s.fileSuffix;
    // This choice affects the form button; the image link is the same for both carts.
    const QString click =
        s.payPalCart ? QStringLiteral("document.location =\"../") + target + QStringLiteral("\";")
                     : QStringLiteral("OpenIn(\"../") + target + QStringLiteral("\")");
    return homeOrPaging(s, Kind::Home, "unable to find Home Button custom image",
                        "ButtonEventHomeCreate", depth, s.textHome, click,
                        QStringLiteral("../") + target);
}

// pageName is the plain file name; pagingButton encodes it, so it must not arrive encoded.
Button ButtonNextPageCreate(const ButtonSettings& s, const QString& pageName, int depth) {
    return pagingButton(s, Kind::NextPage, "unable to find Next Page Button custom image",
                        "ButtonNextPageCreate", pageName, depth, s.textNext);
}

Button ButtonPreviousPageCreate(const ButtonSettings& s, const QString& pageName, int depth) {
    return pagingButton(s, Kind::PreviousPage, "unable to find Previous Button custom image",
                        "ButtonPreviousPageCreate", pageName, depth, s.textPrevious);
}

// cookieArgs is pasted into the double-quoted onClick attribute as it is, so it must come escaped
// for that place, as addToCartArguments makes it. itemNumber goes into the id or the link anchor
// in the same way.
Button ButtonAddToCartCreate(const ButtonSettings& s, const QString& cookieArgs, int depth,
                             const QString& itemNumber) {
    Button button;
    // The caption is the merchant's text as typed, unlike the other captions.
    const QString& c = s.textAddToCart;
    const Form form = formOf(s.theme);
    if (form == Form::FormButton) {
        button.text = QStringLiteral("<input  id=\"#a") + itemNumber +
                      QStringLiteral("\" onClick=\"setCookie(") + cookieArgs +
                      QStringLiteral(");return false;\" type=button value=\"") + c +
                      QStringLiteral("\">") + kCr;
    } else {
        Image image;
        if (!resolveImage(s, Kind::AddToCart, "unable to find Add to cart Button custom image",
                          "ButtonAddToCartCreate", image, button))
            return button;
        // The second blank after "<a" is the one difference in markup between a custom file and
        // the other two image forms.
        const QString opener = form == Form::CustomFile ? QStringLiteral("<a  href=\"#a")
                                                        : QStringLiteral("<a href=\"#a");
        button.text = opener + itemNumber + QStringLiteral("\" onClick=\"setCookie(") + cookieArgs +
                      QStringLiteral(");\" >") + QStringLiteral("<img src=\"") +
                      source(image, depth) + QStringLiteral("\" border=\"0\" ") +
                      QStringLiteral(" alt=\"") + c + QStringLiteral("\" ></a>") + kCr;
    }
    // One line without a line end, whatever the arguments held.
    button.text.remove(u'\r');
    return button;
}

Button ButtonSubmitCreate(const ButtonSettings& s, bool withPayPal) {
    Button button;
    const Form form = formOf(s.theme);
    if (form == Form::FormButton) {
        // The plain caption goes to the HTML template, unlike in the script buttons below, where
        // caption() has escaped it first.
        button.text = fragment(withPayPal ? QStringLiteral("buttons/submit-form-button-paypal.html")
                                          : QStringLiteral("buttons/submit-form-button.html"),
                               {{QStringLiteral("caption"), s.textSubmit}});
        return button;
    }
    Image image;
    if (!resolveImage(s, Kind::Submit, "unable to find Submit Button custom image",
                      "ButtonSubmitCreate", image, button))
        return button;
    // Depth is 0, as the function takes none: a copied image is expected in the page's own folder.
    // The gap is one blank for a custom file and two for the other image forms.
    button.text =
        fragment(withPayPal ? QStringLiteral("buttons/submit-link-paypal.html")
                            : QStringLiteral("buttons/submit-link.html"),
                 {{QStringLiteral("source"), sourcePath(image, 0)},
                  {QStringLiteral("caption"), s.textSubmit},
                  {QStringLiteral("gap"),
                   form == Form::CustomFile ? QStringLiteral(" ") : QStringLiteral("  ")}});
    return button;
}

// The cart pages' script buttons stand in double-quoted script strings that
// the script writes into the page: a caption or image source is escaped for
// the attribute, then for the string.
Button ButtonDeleteCreate(const ButtonSettings& s) {
    Button button;
    const QString c = caption(s.textDelete);
    if (formOf(s.theme) == Form::FormButton) {
        button.text = fragment(QStringLiteral("buttons/delete-form-button.js"),
                               {{QStringLiteral("caption"), c}});
        return button;
    }
    Image image;
    if (!resolveImage(s, Kind::Delete, "unable to find Delete Button custom image",
                      "ButtonDeleteCreate", image, button))
        return button;
    // Source and caption are texts that the template escapes once more for the script string,
    // while the page name goes in as a ready fragment.
    button.text = site::fill(QStringLiteral("buttons/delete-link.js"),
                             {.texts = {{QStringLiteral("source"), source(image, 0)},
                                        {QStringLiteral("caption"), c}},
                              .fragments = {{QStringLiteral("page"), cartPage(s)}}})
                      .text();
    return button;
}

Button ButtonEmptyCartCreate(const ButtonSettings& s, int /*depth*/) {
    Button button;
    if (formOf(s.theme) == Form::FormButton) {
        button.text = fragment(QStringLiteral("buttons/empty-cart-form-button.js"),
                               {{QStringLiteral("caption"), caption(s.textEmptyCart)}});
        return button;
    }
    Image image;
    if (!resolveImage(s, Kind::EmptyCart, "unable to find Empty Cart Button custom image",
                      "ButtonEmptyCartCreate", image, button))
        return button;
    // The image form passes no caption to its template; textEmptyCart shows on the form button
    // alone.
    button.text = site::fill(QStringLiteral("buttons/empty-cart-link.js"),
                             {.texts = {{QStringLiteral("source"), source(image, 0)}},
                              .fragments = {{QStringLiteral("page"), cartPage(s)}}})
                      .text();
    return button;
}

Button ButtonChangeCreate(const ButtonSettings& s) {
    Button button;
    const QString c = caption(s.textChange);
    const Form form = formOf(s.theme);
    if (form == Form::FormButton) {
        button.text = fragment(QStringLiteral("buttons/change-form-button.js"),
                               {{QStringLiteral("caption"), c}});
        return button;
    }
    Image image;
    if (!resolveImage(s, Kind::Change, "unable to find Change Button custom image",
                      "ButtonChangeCreate", image, button))
        return button;
    // A built-in picture uses the plain link; a custom file and a custom address share the styled
    // one.
    button.text =
        site::fill(form == Form::BuiltIn ? QStringLiteral("buttons/change-link.js")
                                         : QStringLiteral("buttons/change-link-styled.js"),
                   {.texts = {{QStringLiteral("source"), source(image, 0)},
                              {QStringLiteral("caption"), c}},
                    .fragments = {{QStringLiteral("page"), cartPage(s)}}})
            .text();
    return button;
}

Button ButtonCheckout1Create(const ButtonSettings& s, const QString& orderFormAddress) {
    Button button;
    const QString c = caption(s.textCheckout);
    if (formOf(s.theme) == Form::FormButton) {
        button.text = fragment(
            QStringLiteral("buttons/checkout-form-button.js"),
            {{QStringLiteral("caption"), c}, {QStringLiteral("address"), orderFormAddress}});
        return button;
    }
    Image image;
    // Uses Kind::Checkout like the other checkout buttons, so one setting and one copied picture
    // serve them all.
    if (!resolveImage(s, Kind::Checkout, "unable to find Checkout1 Button custom image",
                      "ButtonCheckout1Create", image, button))
        return button;
    button.text = fragment(QStringLiteral("buttons/checkout-link.js"),
                           {{QStringLiteral("address"), orderFormAddress},
                            {QStringLiteral("caption"), c},
                            {QStringLiteral("source"), source(image, 0)}});
    return button;
}

Button ButtonCheckout1CreatePOST(const ButtonSettings& s, const QString& /*orderFormAddress*/) {
    // Works as ButtonCheckout1Create does, but with templates of its own that are given no
    // address.
    Button button;
    const QString c = caption(s.textCheckout);
    if (formOf(s.theme) == Form::FormButton) {
        button.text = fragment(QStringLiteral("buttons/checkout-post-form-button.js"),
                               {{QStringLiteral("caption"), c}});
        return button;
    }
    Image image;
    if (!resolveImage(s, Kind::Checkout, "unable to find Checkout Button custom image",
                      "ButtonCheckout1CreatePOST", image, button))
        return button;
    button.text =
        fragment(QStringLiteral("buttons/checkout-post-link.js"),
                 {{QStringLiteral("caption"), c}, {QStringLiteral("source"), source(image, 0)}});
    return button;
}

} // namespace merxly::site::buttons
