/*
 * Fixes the exact HTML and script text of the cart buttons, one function per button, for the four
 * ways a theme can show them: form buttons (theme 0), the built-in pictures, the merchant's own
 * files (6) and the merchant's URLs (7). Each function takes a ButtonSettings and returns a Button
 * with the text, the picture to copy, if there is one, and messages. expectCases runs the tables
 * of buttons that succeed; failures have a table of their own. The last test covers
 * readButtonSettings, which fills a ButtonSettings from the stored settings and the folder of the
 * themes.
 */
#include "site/buttons/cart_buttons.h"

#include "settings/factory_defaults.h"
#include "settings/keys/page/buttons_and_styles.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using merxly::settings::applyFactoryDefaults;
using merxly::settings::Settings;

namespace merxly::site::buttons {
namespace {

// The Parts' examples are written with "<CR>" for the carriage return.
QString cr(const char* text) {
    // A raw string literal cannot show a carriage return, so the marker stands for it and is
    // swapped here. Texts that contain no marker pass through unchanged.
    return QString::fromUtf8(text).replace(QStringLiteral("<CR>"), QStringLiteral("\r"));
}

// The captions and file names the expected texts are built from. The theme folder is just a path
// that follows the theme number, "/app/buttons/cart3" for 3, and the images stay empty; withImages
// fills them for the themes that need them.
ButtonSettings factory(qint32 theme) {
    ButtonSettings s;
    s.theme = theme;
    s.themeFolder = QStringLiteral("/app/buttons/cart%1").arg(theme);
    s.fileSuffix = ".html";
    s.fileIndexName = "index";
    s.albumIndexName = "albums";
    s.textViewCart = "View Cart";
    s.textCheckout = "Proceed to Checkout";
    s.textAlbum = "View Album";
    s.textViewIndex = "View Index";
    s.textHome = "View Event";
    s.textNext = "Next";
    s.textPrevious = "Previous";
    s.textAddToCart = "Add to cart";
    s.textSubmit = "Submit";
    s.textDelete = "delete";
    s.textEmptyCart = "Empty Cart";
    s.textChange = "Change";
    return s;
}

// The merchant's files (theme 6) and URLs (theme 7), by kind.
ButtonSettings withImages(qint32 theme) {
    // The names must stand in the order of the Kind values, because images is indexed by kind:
    // "home.gif" is at 9, where index(Kind::Home) looks for it. A new or moved Kind needs the same
    // change here. The blank in "view cart.gif" is there on purpose, to show that file names are
    // taken over as they are.
    ButtonSettings s = factory(theme);
    const bool files = theme == kCustomFiles;
    const char* names[kKindCount] = {"view cart.gif", "checkout.gif", "submit.gif", "delete.gif",
                                     "empty.gif",     "index.gif",    "album.gif",  "next.gif",
                                     "previous.gif",  "home.gif",     "add.gif",    "change.gif"};
    for (int k = 0; k < kKindCount; ++k)
        s.images[k] = (files ? QStringLiteral("/home/m/My Buttons/")
                             : QStringLiteral("http://shop.example/b/")) +
                      QLatin1String(names[k]);
    return s;
}

// A ready argument list for setCookie. It mixes quoted texts with an expression and bare numbers,
// and it must come out in the button unchanged.
const QString kCookieArgs = QStringLiteral("'7','Mug',document.forms[0].Option0.value,5.00,0");

// One row of a table: make is called with this row's own copy of the settings, and the Button it
// returns is compared with the remaining fields. The lambdas in the tables capture nothing, so
// everything a button depends on besides its arguments is in settings.
struct Case {
    const char* what;
    ButtonSettings settings;
    std::function<Button(const ButtonSettings&)> make;
    QString expected;
    // The file copied into the category folder under which name; none when
    // source is empty.
    QString source = {};
    // Both fields have defaults, so the rows for buttons without a picture to copy can end after
    // the expected text.
    QString copiedAs = {};
};

// Goes through a table of buttons that must succeed, which includes that they bring no message. A
// row without a source demands that no picture is named, so a picture that turns up by mistake
// fails as well.
void expectCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Button button = c.make(c.settings);
        EXPECT_EQ(button.text, c.expected) << c.what;
        EXPECT_TRUE(button.messages.isEmpty()) << c.what;
        if (c.source.isEmpty()) {
            EXPECT_FALSE(button.image.has_value()) << c.what;
        } else {
            // A failure here leaves this function and skips the rows that follow, since the next
            // lines read the optional. The other checks go on to the next row.
            ASSERT_TRUE(button.image.has_value()) << c.what;
            EXPECT_EQ(button.image->source, c.source) << c.what;
            EXPECT_EQ(button.image->fileName, c.copiedAs) << c.what;
        }
    }
}

// The second argument of most page buttons is the depth of the page and puts one "../" before the
// target for each level: view cart at depth 1 opens "../viewcart.html". The home button climbs one
// level more, so depth 0 gives "../index.html" and depth 1 "../../index.html". Next and previous
// stay in their folder and get no "../" at all.
TEST(CartButtons, FormButtonsOfThemeZero) {
    const ButtonSettings s = factory(kFormButtons);
    ButtonSettings payPal = s;
    // With the PayPal cart the home button sets document.location itself instead of calling
    // OpenIn.
    payPal.payPalCart = true;
    // A page name is trimmed and percent-encoded, both kinds of quote included, because it stands
    // in a double-quoted script string inside a single-quoted attribute. The add to cart text
    // loses its CRs but keeps an LF. The delete text has no semicolons, so the CR after Xname[i]
    // is what separates its two script statements; without it the script would not parse. The
    // order form buttons stand inside document.write('...'), which is why their quotes carry a
    // backslash. The POST one submits form77, and its page name does not show up in the text.
    expectCases({
        {"view cart, order page 2", s,
         [](auto& s) { return ButtonViewCartCreate(s, 0, "index=2"); },
         cr(R"(<INPUT type=button value="View Cart" onClick='OpenIn("viewcart.html?index=2")'><CR>)")},
        {"view cart, product page", s, [](auto& s) { return ButtonViewCartCreate(s, 1, ""); },
         cr(R"(<INPUT type=button value="View Cart" onClick='OpenIn("../viewcart.html")'><CR>)")},
        {"checkout, album page", s, [](auto& s) { return ButtonCheckoutCreate(s, 0, "album=3"); },
         cr(R"(<INPUT type=button value="Proceed to Checkout" onClick='OpenIn("checkout.html?album=3")'><CR>)")},
        {"view album back to the album page", s,
         [](auto& s) { return ButtonViewAlbumCreate(s, 0, true); },
         cr(R"(<INPUT type=button value="View Album" onClick='OpenIn("albums"+returnAlbum+".html")'>&nbsp;&nbsp;<CR>)")},
        {"view index on a product page", s,
         [](auto& s) { return ButtonViewIndexCreate(s, 1, false, ""); },
         cr(R"(<INPUT type=button value="View Index" onClick='OpenIn("../index.html")'><CR>)")},
        {"view index with return and tail", s,
         [](auto& s) { return ButtonViewIndexCreate(s, 0, true, "#top"); },
         cr(R"(<INPUT type=button value="View Index" onClick='OpenIn("index"+returnIndex+".html#top")'><CR>)")},
        {"home through OpenIn", s, [](auto& s) { return ButtonEventHomeCreate(s, 0); },
         cr(R"(<INPUT type=button value="View Event" onClick='OpenIn("../index.html")'><CR>)")},
        {"home with the PayPal cart", payPal, [](auto& s) { return ButtonEventHomeCreate(s, 1); },
         cr(R"(<INPUT type=button value="View Event" onClick='document.location ="../../index.html";'><CR>)")},
        {"next ignores depth and encodes the page", s,
         [](auto& s) { return ButtonNextPageCreate(s, " my page's \"x\".html ", 1); },
         cr(R"(<INPUT type=button value="Next" onClick='OpenIn("my%20page%27s%20%22x%22.html")'><CR>)")},
        {"previous with an empty page", s,
         [](auto& s) { return ButtonPreviousPageCreate(s, "", 0); },
         cr(R"(<INPUT type=button value="Previous" onClick='OpenIn("")'><CR>)")},
        {"add to cart loses every carriage return", s,
         [](auto& s) { return ButtonAddToCartCreate(s, "'7','Mug\rBlue\n',1,5.00,0", 0, "7"); },
         QString::fromUtf8("<input  id=\"#a7\" onClick=\"setCookie('7','MugBlue\n',1,5.00,0);"
                           "return false;\" type=button value=\"Add to cart\">")},
        {"submit with PayPal", s, [](auto& s) { return ButtonSubmitCreate(s, true); },
         cr(R"( <input type="button" name="Submit Order" align="middle" value= "Submit" onClick='EnterPage("1");' > &nbsp;&nbsp;<CR>)")},
        {"submit without PayPal has no line end", s,
         [](auto& s) { return ButtonSubmitCreate(s, false); },
         cr(R"( <input type="submit" name="Submit Order" value= "Submit" >&nbsp;&nbsp;)")},
        {"delete ends with an empty line", s, [](auto& s) { return ButtonDeleteCreate(s); },
         cr(R"(   whattowrite += "<input onClick=\"deleteItem('"+Xname[i]<CR>   whattowrite += "');\" type=button value=\"delete\">"<CR><CR>)")},
        {"empty cart", s, [](auto& s) { return ButtonEmptyCartCreate(s, 3); },
         cr(R"( whattowrite += "<input type=button value=\"Empty Cart\" onClick=\"EmptyCart();\">";<CR>)")},
        {"change ends with an empty line", s, [](auto& s) { return ButtonChangeCreate(s); },
         cr(R"(   whattowrite += "<input onClick=\"setCookie2('"+Xname[i]+"',document.form77.t"+ j +".value);\"";<CR>   whattowrite += " type=button value=\"Change\">";<CR><CR>)")},
        {"order form button, GET", s,
         [](auto& s) { return ButtonCheckout1Create(s, "checkout1.html"); },
         cr(R"(document.write('<INPUT type=button value=\"Proceed to Checkout\" onClick=\'OpenIn(\"checkout1.html\")\'>')<CR>)")},
        {"order form button, POST", s,
         [](auto& s) { return ButtonCheckout1CreatePOST(s, "checkout1.php"); },
         cr(R"(document.write('<INPUT type=button value=\"Proceed to Checkout\" onClick=\'document.form77.submit();\'>')<CR>)")},
    });
}

// Here a button is a link around a picture. Link and picture get their "../" separately: at depth
// 1 the home button links to "../../index.html" but shows "../HomePic1.gif", and the next button
// links to "p002.html" but shows "../NextpagePic1.gif". A depth of -1 adds nothing, as 0 does. Add
// to cart at depth 2 shows "../../AddToCartPic1.gif".
TEST(CartButtons, BuiltInThemeImagesAndTheirCopies) {
    const ButtonSettings s = factory(3);
    // The source is the theme folder plus the built-in name, and the copy keeps that name, which
    // the src in the text relies on.
    const QString folder = QStringLiteral("/app/buttons/cart3/");
    // View album with a return cannot be a plain link, because the album's number is known to the
    // page's script alone: it links to "#" and lets OpenIn join "albums", returnAlbum and ".html".
    // Submit without PayPal runs VerifySubmit before it sends form77, while with PayPal it calls
    // EnterPage("1"). Checkout and empty cart carry no alt text, and change has no class. The POST
    // order form button ignores its argument, so "anything" is nowhere in the text.
    expectCases({
        {"view cart on a product page", s, [](auto& s) { return ButtonViewCartCreate(s, 1, ""); },
         cr(R"(<a href="../viewcart.html"><img alt="View Cart" src="../viewcartPic1.gif" border="0" ></a><CR>)"),
         folder + "viewcartPic1.gif", "viewcartPic1.gif"},
        {"checkout has no alt text", s,
         [](auto& s) { return ButtonCheckoutCreate(s, 0, "index=2"); },
         cr(R"(<a href="checkout.html?index=2"><img src="CheckoutPic1.gif" border="0" ></a><CR>)"),
         folder + "CheckoutPic1.gif", "CheckoutPic1.gif"},
        {"view album with return opens through OpenIn", s,
         [](auto& s) { return ButtonViewAlbumCreate(s, 0, true); },
         cr(R"(<a href="#" onClick='OpenIn("albums"+returnAlbum+".html")'><img alt="View Album" src="viewAlbumPic1.gif" border="0" ></a><CR>)"),
         folder + "viewAlbumPic1.gif", "viewAlbumPic1.gif"},
        {"view album without return", s, [](auto& s) { return ButtonViewAlbumCreate(s, 0, false); },
         cr(R"(<a href="albums.html"><img alt="View Album" src="viewAlbumPic1.gif" border="0" ></a><CR>)"),
         folder + "viewAlbumPic1.gif", "viewAlbumPic1.gif"},
        {"view index on a product page", s,
         [](auto& s) { return ButtonViewIndexCreate(s, 1, false, ""); },
         cr(R"(<a href="../index.html"><img alt="View Index" src="../viewIndexPic1.gif" border="0" ></a><CR>)"),
         folder + "viewIndexPic1.gif", "viewIndexPic1.gif"},
        {"home climbs one more folder than its image", s,
         [](auto& s) { return ButtonEventHomeCreate(s, 1); },
         cr(R"(<a href="../../index.html"><img alt="View Event" src="../HomePic1.gif" border="0" ></a><CR>)"),
         folder + "HomePic1.gif", "HomePic1.gif"},
        {"next: depth only before the image", s,
         [](auto& s) { return ButtonNextPageCreate(s, "p002.html", 1); },
         cr(R"(<a href="p002.html"><img alt="Next" src="../NextpagePic1.gif" border="0" ></a><CR>)"),
         folder + "NextpagePic1.gif", "NextpagePic1.gif"},
        {"previous at a negative depth", s,
         [](auto& s) { return ButtonPreviousPageCreate(s, "p000.html", -1); },
         cr(R"(<a href="p000.html"><img alt="Previous" src="previousPagePic1.gif" border="0" ></a><CR>)"),
         folder + "previousPagePic1.gif", "previousPagePic1.gif"},
        {"add to cart two folders down", s,
         [](auto& s) { return ButtonAddToCartCreate(s, kCookieArgs, 2, "7"); },
         QStringLiteral("<a href=\"#a7\" onClick=\"setCookie(") + kCookieArgs +
             QStringLiteral(");\" ><img src=\"../../AddToCartPic1.gif\" border=\"0\"  alt=\"Add to "
                            "cart\" ></a>"),
         folder + "AddToCartPic1.gif", "AddToCartPic1.gif"},
        {"submit with PayPal", s, [](auto& s) { return ButtonSubmitCreate(s, true); },
         cr(R"(<a href="#" onClick='EnterPage("1");' > <img src="submitPic1.gif" alt="Submit" border="0" ></a>  &nbsp;&nbsp;<CR>)"),
         folder + "submitPic1.gif", "submitPic1.gif"},
        {"submit without PayPal", s, [](auto& s) { return ButtonSubmitCreate(s, false); },
         cr(R"(<a href="#" onClick="if(VerifySubmit()){document.form77.submit();};" > <img src="submitPic1.gif"  alt="Submit" border="0"  ></a>  &nbsp;&nbsp;<CR>)"),
         folder + "submitPic1.gif", "submitPic1.gif"},
        {"delete", s, [](auto& s) { return ButtonDeleteCreate(s); },
         cr(R"(   whattowrite += "<a href=\"checkout.html\" onClick=\"deleteItem('"+Xname[i]+"');\" >";<CR>   whattowrite += "<img src=\"DeletePic1.gif\" border=\"0\" alt=\"delete\" ></a>";<CR><CR>)"),
         folder + "DeletePic1.gif", "DeletePic1.gif"},
        {"empty cart has no caption", s, [](auto& s) { return ButtonEmptyCartCreate(s, 0); },
         cr(R"( whattowrite += "<a href=\"checkout.html\" onClick=\"EmptyCart();\"><img src=\"EmptycartPic1.gif\" border=\"0\" ></a>";<CR>)"),
         folder + "EmptycartPic1.gif", "EmptycartPic1.gif"},
        {"change has no class in the built-in themes", s,
         [](auto& s) { return ButtonChangeCreate(s); },
         cr(R"(   whattowrite += "<a href=\"checkout.html\" onClick=\"setCookie2('"+Xname[i]+"',document.form77.t"+ j +".value);\" >";<CR>   whattowrite += "<img   src=\"ChangePic1.gif\" border=\"0\" alt=\"Change\" ></a>";<CR>)"),
         folder + "ChangePic1.gif", "ChangePic1.gif"},
        {"order form button, GET", s,
         [](auto& s) { return ButtonCheckout1Create(s, "checkout1.html"); },
         cr(R"(document.write('<a href=\"checkout1.html\"><img alt=\"Proceed to Checkout\" src=\"CheckoutPic1.gif\" border=\"0\" ></a>')<CR>)"),
         folder + "CheckoutPic1.gif", "CheckoutPic1.gif"},
        {"order form button, POST", s,
         [](auto& s) { return ButtonCheckout1CreatePOST(s, "anything"); },
         cr(R"(document.write('<a href=\"#\" onClick=\"document.form77.submit();\" ><img alt=\"Proceed to Checkout\" src=\"CheckoutPic1.gif\" border=\"0\" ></a>')<CR>)"),
         folder + "CheckoutPic1.gif", "CheckoutPic1.gif"},
    });
}

// The merchant's files are copied and get their "../" like the built-in pictures, but some texts
// differ in small ways that the rows fix: add to cart begins with two blanks after "<a", submit
// has one blank after "</a>" where the built-in themes have two, and change carries the class
// "changeButton".
TEST(CartButtons, MerchantsOwnFilesOfThemeSix) {
    const ButtonSettings s = withImages(kCustomFiles);
    // The copy takes the last part of the merchant's path as its name. A blank in it stays a blank
    // both in the src and in the copied name, so the two still match.
    const QString folder = QStringLiteral("/home/m/My Buttons/");
    expectCases({
        {"view cart keeps the blank of the file name", s,
         [](auto& s) { return ButtonViewCartCreate(s, 1, ""); },
         cr(R"(<a href="../viewcart.html"><img alt="View Cart" src="../view cart.gif" border="0" ></a><CR>)"),
         folder + "view cart.gif", "view cart.gif"},
        {"home", s, [](auto& s) { return ButtonEventHomeCreate(s, 0); },
         cr(R"(<a href="../index.html"><img alt="View Event" src="home.gif" border="0" ></a><CR>)"),
         folder + "home.gif", "home.gif"},
        {"add to cart opens with two blanks", s,
         [](auto& s) { return ButtonAddToCartCreate(s, kCookieArgs, 1, "7"); },
         QStringLiteral("<a  href=\"#a7\" onClick=\"setCookie(") + kCookieArgs +
             QStringLiteral(
                 ");\" ><img src=\"../add.gif\" border=\"0\"  alt=\"Add to cart\" ></a>"),
         folder + "add.gif", "add.gif"},
        {"submit with PayPal ends the link with one blank", s,
         [](auto& s) { return ButtonSubmitCreate(s, true); },
         cr(R"(<a href="#" onClick='EnterPage("1");' > <img src="submit.gif" alt="Submit" border="0" ></a> &nbsp;&nbsp;<CR>)"),
         folder + "submit.gif", "submit.gif"},
        {"submit without PayPal ends the link with one blank", s,
         [](auto& s) { return ButtonSubmitCreate(s, false); },
         cr(R"(<a href="#" onClick="if(VerifySubmit()){document.form77.submit();};" > <img src="submit.gif"  alt="Submit" border="0"  ></a> &nbsp;&nbsp;<CR>)"),
         folder + "submit.gif", "submit.gif"},
        {"change carries its class", s, [](auto& s) { return ButtonChangeCreate(s); },
         cr(R"(   whattowrite += "<a class=\"changeButton\" href=\"checkout.html\" onClick=\"setCookie2('"+Xname[i]+"',document.form77.t"+ j +".value);\" >";<CR>   whattowrite += "<img   src=\"change.gif\" border=\"0\" alt=\"Change\" ></a>";<CR>)"),
         folder + "change.gif", "change.gif"},
    });
}

// A URL is used as it stands, so at depth 1 the link becomes "../viewcart.html" while the src does
// not change. None of the rows names a source, which makes expectCases demand that nothing is
// copied. Add to cart opens with one blank as in the built-in themes, but change has the class as
// in theme 6.
TEST(CartButtons, ImageUrlsOfThemeSevenAreNeitherPrefixedNorCopied) {
    ButtonSettings s = withImages(kCustomUrls);
    ButtonSettings noUrl = s;
    // A missing URL is no failure: the button is still made, with an empty src and no message. In
    // theme 6 a missing path gives no button at all.
    noUrl.images[index(Kind::EmptyCart)].clear();
    expectCases({
        {"view cart on a product page", s, [](auto& s) { return ButtonViewCartCreate(s, 1, ""); },
         cr(R"(<a href="../viewcart.html"><img alt="View Cart" src="http://shop.example/b/view cart.gif" border="0" ></a><CR>)")},
        {"next on a product page", s,
         [](auto& s) { return ButtonNextPageCreate(s, "p002.html", 1); },
         cr(R"(<a href="p002.html"><img alt="Next" src="http://shop.example/b/next.gif" border="0" ></a><CR>)")},
        {"add to cart opens with one blank", s,
         [](auto& s) { return ButtonAddToCartCreate(s, kCookieArgs, 1, "7"); },
         QStringLiteral("<a href=\"#a7\" onClick=\"setCookie(") + kCookieArgs +
             QStringLiteral(");\" ><img src=\"http://shop.example/b/add.gif\" border=\"0\"  "
                            "alt=\"Add to cart\" ></a>")},
        {"change carries its class", s, [](auto& s) { return ButtonChangeCreate(s); },
         cr(R"(   whattowrite += "<a class=\"changeButton\" href=\"checkout.html\" onClick=\"setCookie2('"+Xname[i]+"',document.form77.t"+ j +".value);\" >";<CR>   whattowrite += "<img   src=\"http://shop.example/b/change.gif\" border=\"0\" alt=\"Change\" ></a>";<CR>)")},
        {"the POST order form button shows the checkout URL", s,
         [](auto& s) { return ButtonCheckout1CreatePOST(s, "checkout1.php"); },
         cr(R"(document.write('<a href=\"#\" onClick=\"document.form77.submit();\" ><img alt=\"Proceed to Checkout\" src=\"http://shop.example/b/checkout.gif\" border=\"0\" ></a>')<CR>)")},
        {"an empty URL gives an empty source", noUrl,
         [](auto& s) { return ButtonEmptyCartCreate(s, 0); },
         cr(R"( whattowrite += "<a href=\"checkout.html\" onClick=\"EmptyCart();\"><img src=\"\" border=\"0\" ></a>";<CR>)")},
    });
}

TEST(CartButtons, FailuresGiveNoTextAndTheirMessages) {
    // The factory settings fill no images, and theme 6 cannot do without them.
    ButtonSettings noFiles = factory(kCustomFiles); // every path empty
    ButtonSettings oldPath = withImages(kCustomFiles);
    // The path is not empty, but it is written with colons and has no slash. It is refused with
    // the same messages as a path that is not set.
    oldPath.images[index(Kind::Home)] = "Macintosh HD:Buttons:home.gif";
    ButtonSettings noFolder = factory(9);
    // Leaves the theme without a place to take its pictures from. This failure has the closing
    // message alone, without an "unable to find" line before it.
    noFolder.themeFolder.clear();
    const struct {
        const char* what;
        ButtonSettings settings;
        std::function<Button(const ButtonSettings&)> make;
        // The order counts: first the cause, then the function that gave up. The GET order form
        // button speaks of a "Checkout1 Button", the POST one of a "Checkout Button", although
        // both show the checkout picture.
        QStringList messages;
    } cases[] = {
        {"previous",
         noFiles,
         [](auto& s) { return ButtonPreviousPageCreate(s, "p.html", 1); },
         {"unable to find Previous Button custom image", "Error in ButtonPreviousPageCreate"}},
        {"view cart",
         noFiles,
         [](auto& s) { return ButtonViewCartCreate(s, 0, ""); },
         {"unable to find View Cart Button custom image", "Error in ButtonViewCartCreate"}},
        {"add to cart",
         noFiles,
         [](auto& s) { return ButtonAddToCartCreate(s, kCookieArgs, 0, "1"); },
         {"unable to find Add to cart Button custom image", "Error in ButtonAddToCartCreate"}},
        {"order form, GET",
         noFiles,
         [](auto& s) { return ButtonCheckout1Create(s, "c.html"); },
         {"unable to find Checkout1 Button custom image", "Error in ButtonCheckout1Create"}},
        {"order form, POST",
         noFiles,
         [](auto& s) { return ButtonCheckout1CreatePOST(s, "c.php"); },
         {"unable to find Checkout Button custom image", "Error in ButtonCheckout1CreatePOST"}},
        {"a path of the old form",
         oldPath,
         [](auto& s) { return ButtonEventHomeCreate(s, 0); },
         {"unable to find Home Button custom image", "Error in ButtonEventHomeCreate"}},
        {"a theme without its folder",
         noFolder,
         [](auto& s) { return ButtonChangeCreate(s); },
         {"Error in ButtonChangeCreate"}},
    };
    for (const auto& c : cases) {
        const Button button = c.make(c.settings);
        // A failed button must give neither text nor picture, so that a page never gets half a
        // button; the messages are the only trace of it.
        EXPECT_TRUE(button.text.isEmpty()) << c.what;
        EXPECT_FALSE(button.image.has_value()) << c.what;
        EXPECT_EQ(button.messages, c.messages) << c.what;
    }
}

// The letter a with two dots is number 228 in Unicode and becomes "&#228;", o with two dots is 246
// and becomes "&#246;". The add to cart caption keeps its letters as they are, so it depends on
// the page being read in the encoding it was written in.
TEST(CartButtons, CaptionsOutsideAsciiBecomeReferencesButTheAddToCartCaption) {
    ButtonSettings s = factory(kFormButtons);
    s.textViewCart = QString::fromUtf8("Wägen");
    s.textSubmit = QString::fromUtf8("Bestätigen");
    s.textAddToCart = QString::fromUtf8("In den Wägen");
    // The double quote in the middle is for the delete button, whose caption stands in an
    // attribute inside a script string.
    s.textDelete = QString::fromUtf8("Lösch\"en");
    EXPECT_TRUE(ButtonViewCartCreate(s, 0, "").text.contains("value=\"W&#228;gen\""));
    EXPECT_TRUE(ButtonSubmitCreate(s, false).text.contains("value= \"Best&#228;tigen\""));
    EXPECT_TRUE(ButtonAddToCartCreate(s, "", 0, "1")
                    .text.contains(QString::fromUtf8("value=\"In den Wägen\"")));
    // A quote in a caption can end neither the attribute nor the script string.
    EXPECT_TRUE(ButtonDeleteCreate(s).text.contains("value=\\\"L&#246;sch&quot;en\\\""));
}

// A theme folder counts only if it exists below the given folder. Just "cart2" is made here, so
// theme 2 is found and other numbers are not.
TEST(CartButtons, ReadsTheSettingsAndFindsTheThemeFolder) {
    QTemporaryDir buttons;
    ASSERT_TRUE(QDir(buttons.path()).mkpath("cart2"));
    Settings settings;
    applyFactoryDefaults(settings);
    settings.set(keys::ButtonsForCart::CurrentTheme, 2);
    // The path leads to no real file. It must arrive in images unchanged, whatever the current
    // theme is.
    settings.set(keys::ButtonsForCart::ButtonEventHomeURL, "/x/home.gif");

    const ButtonSettings two = readButtonSettings(settings, buttons.path());
    EXPECT_EQ(two.themeFolder, QDir(buttons.path()).filePath("cart2"));
    EXPECT_EQ(two.images[index(Kind::Home)], "/x/home.gif");
    EXPECT_EQ(two.textCheckout, "Proceed to Checkout");
    EXPECT_EQ(two.textHome, "View Event");
    EXPECT_EQ(two.fileSuffix, ".html");

    // 4 is a number with a built-in theme but has no folder here; 12 and -1 have none either. All
    // three give an empty themeFolder, the state in which making a picture button of a built-in
    // theme fails.
    for (const qint32 missing : {4, 12, -1}) {
        settings.set(keys::ButtonsForCart::CurrentTheme, missing);
        EXPECT_TRUE(readButtonSettings(settings, buttons.path()).themeFolder.isEmpty()) << missing;
    }
    // Back to the theme that was found above, so the next check fails to find it for one reason
    // alone: there is no folder to look in.
    settings.set(keys::ButtonsForCart::CurrentTheme, 2);
    EXPECT_TRUE(readButtonSettings(settings, QString()).themeFolder.isEmpty());
}

} // namespace
} // namespace merxly::site::buttons
