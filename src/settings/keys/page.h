// The site's pages: text styles, colours, templates, logo, captions of
// the navigation, file names, album and product page layout, search and
// e-mail a friend.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, rb, bool, "prefs.rb", Saved, ())
MERXLY_SETTING(prefs, RI, bool, "prefs.RI", Saved, ())
MERXLY_SETTING(prefs, RU, bool, "prefs.RU", Saved, ())
MERXLY_SETTING(prefs, HB, bool, "prefs.HB", Saved, ())
MERXLY_SETTING(prefs, HI, bool, "prefs.HI", Saved, ())
MERXLY_SETTING(prefs, HU, bool, "prefs.HU", Saved, ())
MERXLY_SETTING(prefs, FB, bool, "prefs.FB", Saved, ())
MERXLY_SETTING(prefs, FI, bool, "prefs.FI", Saved, ())
MERXLY_SETTING(prefs, FU, bool, "prefs.FU", Saved, ())
MERXLY_SETTING(prefs, BasicBox, bool, "prefs.BasicBox", Saved, (OpenEvent, true))
MERXLY_SETTING(prefs, CustomBox, bool, "prefs.CustomBox", Saved, ())
MERXLY_SETTING(prefs, Rfr, QString, "prefs.Rfr", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Ra, QString, "prefs.Ra", Saved, (Page, "0"))
MERXLY_SETTING(prefs, rft, QString, "prefs.rft", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Rs, QString, "prefs.Rs", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Hfr, QString, "prefs.Hfr", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Ha, QString, "prefs.Ha", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Hft, QString, "prefs.Hft", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Hs, QString, "prefs.Hs", Saved, (Page, "0"))
MERXLY_SETTING(prefs, FFr, QString, "prefs.FFr", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Fa, QString, "prefs.Fa", Saved, (Page, "0"))
MERXLY_SETTING(prefs, FFt, QString, "prefs.FFt", Saved, (Page, "0"))
MERXLY_SETTING(prefs, Fs, QString, "prefs.Fs", Saved, (Page, "0"))
MERXLY_SETTING(prefs, RowPop, QString, "prefs.RowPop", Saved, (Page, "4"))
MERXLY_SETTING(prefs, TmbBdrPop, QString, "prefs.TmbBdrPop", Saved, (Page, "0"))
MERXLY_SETTING(prefs, HeaderField, QString, "prefs.HeaderField", Saved, ())
MERXLY_SETTING(prefs, FooterField, QString, "prefs.FooterField", Saved, ())
MERXLY_SETTING(prefs, BGIMagePath, QString, "prefs.BGIMagePath", Saved, ())
MERXLY_SETTING(prefs, TbBdrPop, QString, "prefs.TbBdrPop", Saved, (Page, "1"))
MERXLY_SETTING(prefs, TmbAlnPop, QString, "prefs.TmbAlnPop", Saved, (Page, "0"))
MERXLY_SETTING(prefs, ThumbField, QString, "prefs.ThumbField", Saved, (Page, "100"))
MERXLY_SETTING(prefs, titlefield, QString, "prefs.titlefield", Saved, (Page, "Insert title"))
MERXLY_SETTING(prefs, BGColor, QString, "prefs.BGColor", Saved, (Page | Cart, "4D839A"))
MERXLY_SETTING(prefs, CustomPathField, QString, "prefs.CustomPathField", Saved, ())
MERXLY_SETTING(prefs, LogoPop, QString, "prefs.LogoPop", Saved, (Page, "0"))
MERXLY_SETTING(prefs, LinkColor, QString, "prefs.LinkColor", Saved, (Page | Cart, "005478"))
MERXLY_SETTING(prefs, ALinkColor, QString, "prefs.ALinkColor", Saved, (Page | Cart, "CFDFE6"))
MERXLY_SETTING(prefs, KeywordsField, QString, "prefs.KeywordsField", Saved, ())
MERXLY_SETTING(prefs, DescriptionField, QString, "prefs.DescriptionField", Saved, ())
MERXLY_SETTING(prefs, TextPrefColor, QString, "prefs.TextPrefColor", Saved, (Page, "000000"))
MERXLY_SETTING(prefs, VLinkColor, QString, "prefs.VLinkColor", Saved, (Page | Cart, "CFDFE6"))
MERXLY_SETTING(prefs, FileIndexName, QString, "prefs.FileIndexName", Saved, (Page, "index"))
MERXLY_SETTING(prefs, TextindexClick, QString, "prefs.TextindexClick", Saved,
               (Page, "Click on the thumbnails to view the full Size images"))
MERXLY_SETTING(prefs, TextNext, QString, "prefs.TextNext", Saved, (Page, "Next"))
MERXLY_SETTING(prefs, TextPrevious, QString, "prefs.TextPrevious", Saved, (Page, "Previous"))
MERXLY_SETTING(prefs, TextViewCart, QString, "prefs.TextViewCart", Saved, (Page, "View Cart"))
MERXLY_SETTING(prefs, TextViewIndex, QString, "prefs.TextViewIndex", Saved, (Page, "View Index"))
MERXLY_SETTING(prefs, TextAlbumLink, QString, "prefs.TextAlbumLink", Saved, (Page, "View Album"))
MERXLY_SETTING(prefs, filesuffix, QString, "prefs.filesuffix", Saved, (Page, ".html"))
MERXLY_SETTING(prefs, ImgHeight, bool, "prefs.ImgHeight", Saved, ())
MERXLY_SETTING(prefs, ImgHeightSize, QString, "prefs.ImgHeightSize", Saved, ())
MERXLY_SETTING(prefs, scdesc, qint32, "prefs.scdesc", Saved, (OpenEvent, 0))
MERXLY_SETTING(prefs, scdescCustom, QString, "prefs.scdescCustom", Saved, ())
MERXLY_SETTING(prefs, TextEventLink, QString, "prefs.TextEventLink", Saved, (Page, "View Event"))
MERXLY_SETTING(prefs, CustomLogoPath, QString, "prefs.CustomLogoPath", Saved, ())
MERXLY_SETTING(prefs, CustomLogoLink, QString, "prefs.CustomLogoLink", Saved,
               (Page, platform::makerWebSite()))
MERXLY_SETTING(prefs, TitleBGBox, bool, "prefs.TitleBGBox", Saved, (OpenEvent | Cart, true))
MERXLY_SETTING(prefs, TitleBG, QString, "prefs.TitleBG", Saved, (Page, "c7c7c7"))
MERXLY_SETTING(prefs, JSRightClickMsg, QString, "prefs.JSRightClickMsg", Saved, ())
MERXLY_SETTING(prefs, JSProtect, bool, "prefs.JSProtect", Saved, ())
MERXLY_SETTING(prefs, CellAlign, QString, "prefs.CellAlign", Saved, (Page, "Default"))
MERXLY_SETTING(prefs, CellPad, QString, "prefs.CellPad", Saved, (Page | Cart, "5"))
MERXLY_SETTING(prefs, CellSpace, QString, "prefs.CellSpace", Saved, (Page | Cart, "5"))
MERXLY_SETTING(prefs, cellbG, QString, "prefs.cellbG", Saved, ())
MERXLY_SETTING(prefs, cellhw, bool, "prefs.cellhw", Saved, ())
MERXLY_SETTING(shoppingcart, searchbox, bool, "shoppingcart.searchbox", Saved, ())
MERXLY_SETTING(shoppingcart, searchbuttontext, QString, "shoppingcart.searchbuttontext", Saved,
               (Page, "Search"))
MERXLY_SETTING(shoppingcart, searchtext, QString, "shoppingcart.searchtext", Saved,
               (Page, "Search for products"))
MERXLY_SETTING(prefs, TypePop, qint32, "prefs.TypePop", Saved, ())
MERXLY_SETTING(prefs, PopupMenu1, qint32, "prefs.PopupMenu1", Saved, (OpenEvent, 0))
MERXLY_SETTING(prefs, AfileIndexName, QString, "prefs.AfileIndexName", Saved, (Page, "albums"))
MERXLY_SETTING(prefs, TableBG, QString, "prefs.TableBG", Saved, (Page | Cart, "FFFFFF"))
MERXLY_SETTING(shoppingcart, EventAboveText, QString, "shoppingcart.EventAboveText", Saved, ())
MERXLY_SETTING(shoppingcart, EventBelowText, QString, "shoppingcart.EventBelowText", Saved, ())
MERXLY_SETTING(shoppingcart, EventAboveHTMLBox, bool, "shoppingcart.EventAboveHTMLBox", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, EventBelowHTMLBox, bool, "shoppingcart.EventBelowHTMLBox", Saved,
               (Cart, true))
MERXLY_SETTING(prefs, NumberAlbumImg, qint32, "prefs.NumberAlbumImg", Saved, (Page, 32))
MERXLY_SETTING(prefs, ProductSpanningText, QString, "prefs.ProductSpanningText", Saved,
               (Page, "Products"))
MERXLY_SETTING(shoppingcart, EventAboveAlsoBox, bool, "shoppingcart.EventAboveAlsoBox", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, EventBelowAlsoBox, bool, "shoppingcart.EventBelowAlsoBox", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, ProductTableBorder, bool, "shoppingcart.ProductTableBorder", Saved,
               (Cart, true))
MERXLY_SETTING(ButtonsForCart, CurrentTheme, qint32, "ButtonsForCart.CurrentTheme", Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonViewCartURL, QString, "ButtonsForCart.ButtonViewCartURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonCheckoutURL, QString, "ButtonsForCart.ButtonCheckoutURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonSubmitURL, QString, "ButtonsForCart.ButtonSubmitURL", Saved,
               ())
MERXLY_SETTING(ButtonsForCart, ButtonDeleteURL, QString, "ButtonsForCart.ButtonDeleteURL", Saved,
               ())
MERXLY_SETTING(ButtonsForCart, ButtonEmptyCartURL, QString, "ButtonsForCart.ButtonEmptyCartURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonViewIndexURL, QString, "ButtonsForCart.ButtonViewIndexURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonViewAlbumURL, QString, "ButtonsForCart.ButtonViewAlbumURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonNextPageURL, QString, "ButtonsForCart.ButtonNextPageURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonPreviousPageURL, QString,
               "ButtonsForCart.ButtonPreviousPageURL", Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonEventHomeURL, QString, "ButtonsForCart.ButtonEventHomeURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonAddToCartURL, QString, "ButtonsForCart.ButtonAddToCartURL",
               Saved, ())
MERXLY_SETTING(ButtonsForCart, ButtonChangeURL, QString, "ButtonsForCart.ButtonChangeURL", Saved,
               ())
MERXLY_SETTING(shoppingcart, CSSPath, QString, "shoppingcart.CSSPath", Saved, ())
MERXLY_SETTING(shoppingcart, CSSbox, bool, "shoppingcart.CSSbox", Saved, ())
MERXLY_SETTING(shoppingcart, CSSURL, QString, "shoppingcart.CSSURL", Saved, ())
MERXLY_SETTING(shoppingcart, CSSstyles, QString, "shoppingcart.CSSstyles", Saved, ())
MERXLY_SETTING(shoppingcart, CssA, QString, "shoppingcart.CssA", Saved, ())
MERXLY_SETTING(shoppingcart, CssB, QString, "shoppingcart.CssB", Saved, ())
MERXLY_SETTING(shoppingcart, CssD, QString, "shoppingcart.CssD", Saved, ())
MERXLY_SETTING(shoppingcart, UseImageasFileName, bool, "shoppingcart.UseImageasFileName", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, EAF, bool, "shoppingcart.EAF", Saved, (Cart, false))
MERXLY_SETTING(
    shoppingcart, EAFmsgA, QString, "shoppingcart.EAFmsgA", Saved,
    (Cart, linesWithCr({"Want to tell a friend about the below product? It's easy. Just enter "
                        "the information requested below, click the \"E-mail a Friend\" button, "
                        "and your message is on its way."})))
MERXLY_SETTING(shoppingcart, EAFmsgB, QString, "shoppingcart.EAFmsgB", Saved,
               (Cart, " is sending you this email to recommend the below product. "
                      "Just click the URL below to see the product"))
MERXLY_SETTING(shoppingcart, EAFmsgC, QString, "shoppingcart.EAFmsgC", Saved,
               (Cart, linesWithCr({" Thank you for your recommendation!<br>",
                                   "In five seconds you will be redirected to the main page.<br>",
                                   "If not then <a href=\"../index.html\">Click Here</a>"})))
MERXLY_SETTING(shoppingcart, EAFrecName, QString, "shoppingcart.EAFrecName", Saved,
               (Cart, "Name of recipient:"))
MERXLY_SETTING(shoppingcart, EAFrecEmail, QString, "shoppingcart.EAFrecEmail", Saved,
               (Cart, "*E-mail of recipient:"))
MERXLY_SETTING(shoppingcart, EAFyourName, QString, "shoppingcart.EAFyourName", Saved,
               (Cart, "Your name:"))
MERXLY_SETTING(shoppingcart, EAFyourEmail, QString, "shoppingcart.EAFyourEmail", Saved,
               (Cart, "Your e-mail address:"))
MERXLY_SETTING(shoppingcart, EAFpersonalMsg, QString, "shoppingcart.EAFpersonalMsg", Saved,
               (Cart, "Add a personal message:"))
MERXLY_SETTING(shoppingcart, EAFbcc, bool, "shoppingcart.EAFbcc", Saved, ())
MERXLY_SETTING(shoppingcart, EAFsendButton, QString, "shoppingcart.EAFsendButton", Saved,
               (Cart, "Email a Friend"))
MERXLY_SETTING(shoppingcart, EAFbccEmail, QString, "shoppingcart.EAFbccEmail", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, EAFfromEmail, QString, "shoppingcart.EAFfromEmail", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, EAFsubjectEmail, QString, "shoppingcart.EAFsubjectEmail", Saved,
               (Cart, "Product recommendation"))
MERXLY_SETTING(shoppingcart, imageQuality, qint32, "shoppingcart.imageQuality", Saved, (Cart, 85))
MERXLY_SETTING(shoppingcart, SingleOptionPulldown, bool, "shoppingcart.SingleOptionPulldown", Saved,
               (Cart, false))
MERXLY_SETTING(ShoppingcartFrontEnd, descriptionAlignText, bool,
               "ShoppingcartFrontEnd.descriptionAlignText", Saved, ())
MERXLY_SETTING(shoppingcart, DescriptionHide, bool, "shoppingcart.DescriptionHide", Saved, ())
MERXLY_SETTING(shoppingcart, showdescriptionaslink, bool, "shoppingcart.showdescriptionaslink",
               Saved, ())
MERXLY_SETTING(shoppingcart, CreateHTMLOnly, bool, "shoppingcart.CreateHTMLOnly", RunState, ())
MERXLY_SETTING(prefs, PopMenu, qint32, "prefs.PopMenu", NeverSaved, (OpenEvent, 1))
MERXLY_SETTING(prefs, tbBdr, QString, "prefs.tbBdr", NeverSaved, (Page, " border=1 "))
MERXLY_SETTING(prefs, ImgAln, QString, "prefs.ImgAln", NeverSaved,
               (Page, "<div align=\"center\"> "))
MERXLY_SETTING(prefs, ImgAlnEnd, QString, "prefs.ImgAlnEnd", NeverSaved, (Page, "</div>"))
// Pictures loaded from paths that settings name; never written.
MERXLY_PICTURE(prefs, CustomLogoCanvas, "prefs.CustomLogoCanvas")

#include "settings/keys/rows_end.h"
#endif
