// The order form's checks and captions: a part of settings/keys/checkout.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_CHECKOUT_CHECKOUT_TEXTS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_CHECKOUT_CHECKOUT_TEXTS_H
#include "settings/keys/rows.h"

// No step names JSVerify, so it stays empty in a fresh store. The captions below are split between
// two steps: SISameBIText and the lists of BIText and SIText come from Page, most others from
// Cart, so running the cart step alone does not restore the field captions. BIText has 20 entries
// but lists 19 captions, and SIText has 10 but lists 8, so not every entry gets a caption from its
// list. The pieces of CCPassText are joined by the compiler, which makes the blank at the end of a
// piece necessary. CommentsBox and SISameBI are never saved and start as true from the open event
// step.
MERXLY_SETTING(prefs, JSVerify, QString, "prefs.JSVerify", Saved, ())
MERXLY_SETTING(shoppingcart, SISameBIText, QString, "shoppingcart.SISameBIText", Saved,
               (Page, "Same as Billing Address"))
MERXLY_SETTING(
    shoppingcart, CCPassText, QString, "shoppingcart.CCPassText", Saved,
    (Cart, "The Credit Card Security code is on the back of the MasterCard, Sears MasterCard, "
           "Visa, and Discover cards. The Security code is on the front of the American Express "
           "cards."))
MERXLY_SETTING(shoppingcart, BIHeadText, QString, "shoppingcart.BIHeadText", Saved,
               (Cart, "Billing Information"))
MERXLY_SETTING(shoppingcart, SIHeadtext, QString, "shoppingcart.SIHeadtext", Saved,
               (Cart, "Shipping Information"))
MERXLY_SETTING(shoppingcart, biccnText, QString, "shoppingcart.biccnText", Saved,
               (Cart, "Credit Card Number"))
MERXLY_SETTING(shoppingcart, BIcceText, QString, "shoppingcart.BIcceText", Saved,
               (Cart, "Credit Card Expiration"))
MERXLY_SETTING(shoppingcart, biPMText, QString, "shoppingcart.biPMText", Saved,
               (Cart, "Payment Method"))
MERXLY_SETTING(shoppingcart, BIptText, QString, "shoppingcart.BIptText", Saved,
               (Cart, "Payment Type"))
MERXLY_TABLE(shoppingcart, BIText, QString, "shoppingcart.BIText", 20, Saved,
             (NoStep, "", Page, 1,
              {"Name", "Street", "City", "State", "Zip", "Country", "Phone", "Fax", "email", "Visa",
               "Mastercard", "American Express", "Discover", "Checks", "PO", "Cash", "Bank Account",
               "Company", "Credit Card Security Code"}))
MERXLY_TABLE(shoppingcart, SIText, QString, "shoppingcart.SIText", 10, Saved,
             (NoStep, "", Page, 1,
              {"Name", "Address", "City", "State", "Zip", "Country", "Phone", "Fax"}))
MERXLY_SETTING(shoppingcart, JSMessageToUser, QString, "shoppingcart.JSMessageToUser", Saved,
               (Cart, "Please enter your"))
MERXLY_SETTING(prefs, CommentsBox, bool, "prefs.CommentsBox", NeverSaved, (OpenEvent, true))
MERXLY_SETTING(prefs, SISameBI, bool, "prefs.SISameBI", NeverSaved, (OpenEvent, true))

#include "settings/keys/rows_end.h"
#endif
