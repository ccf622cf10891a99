// E-mail a friend, image quality and the product description options: a part of
// settings/keys/page.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_PAGE_EMAIL_FRIEND_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_PAGE_EMAIL_FRIEND_H
#include "settings/keys/rows.h"

// Declares the keys for the recommendation form and its mail, then picture quality, description
// options and two values that are not Saved. Commas matter in the long texts: the three literals
// of EAFmsgA have none between them, so the compiler joins them and linesWithCr gets one line,
// while EAFmsgC passes three. A comma added inside EAFmsgA would split the sentence. The Cart step
// assigns the form's texts, even the empty EAFbccEmail and EAFfromEmail, but EAFbcc names no step
// and simply starts false. CreateHTMLOnly is RunState, and PopMenu is NeverSaved, starting at 1
// from the OpenEvent step instead of at 0.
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

#include "settings/keys/rows_end.h"
#endif
