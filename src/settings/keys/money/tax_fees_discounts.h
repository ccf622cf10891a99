// Tax exemptions, the processing fee, shipping captions and discounts: a part of
// settings/keys/money.h.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_MONEY_TAX_FEES_DISCOUNTS_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_MONEY_TAX_FEES_DISCOUNTS_H
#include "settings/keys/rows.h"

// Lists the saved settings for tax exemption, the processing fee, the shipping captions and the
// discounts. The single discount starts with DiscountType1 true and with "10" in both
// Discountstart and DiscountLevel. DiscountPopText spells out those same figures, "at least 10"
// and "10%", as fixed text, so a change to either default needs the sentence changed too. The
// numbered start, level and unit rows, 1 to 3, name no default. Fees, starts and levels are text,
// while the units are integers. Case matters in the keys: Discountstart has a capital,
// discountstart1 to discountstart3 do not.
MERXLY_SETTING(shoppingcart, SalesExempt, QString, "shoppingcart.SalesExempt", Saved, ())
MERXLY_SETTING(shoppingcart, salesExemptList, QString, "shoppingcart.salesExemptList", Saved, ())
MERXLY_SETTING(shoppingcart, salesExemptType, qint32, "shoppingcart.salesExemptType", Saved,
               (OpenEvent, 1))
MERXLY_SETTING(shoppingcart, salesExemptMessage, QString, "shoppingcart.salesExemptMessage", Saved,
               (Page, "Please select the state in which you live : "))
MERXLY_SETTING(shoppingcart, salesExemptOnLoad, QString, "shoppingcart.salesExemptOnLoad", Saved,
               ())
MERXLY_SETTING(shoppingcart, ProcessFee, bool, "shoppingcart.ProcessFee", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, ProcessFeeAmt, QString, "shoppingcart.ProcessFeeAmt", Saved,
               (Cart, "0"))
MERXLY_SETTING(shoppingcart, TextShipType, QString, "shoppingcart.TextShipType", Saved,
               (Cart, "Type of Shipping"))
MERXLY_SETTING(shoppingcart, TextShipCost, QString, "shoppingcart.TextShipCost", Saved,
               (Cart, "Cost"))
MERXLY_SETTING(shoppingcart, TextShipQuantity, QString, "shoppingcart.TextShipQuantity", Saved,
               (Cart, "Quantity"))
MERXLY_SETTING(shoppingcart, TextShipSelect, QString, "shoppingcart.TextShipSelect", Saved,
               (Cart, "Select how you want your items shipped"))
MERXLY_SETTING(shoppingcart, SomeShip2, bool, "shoppingcart.SomeShip2", Saved, ())
MERXLY_SETTING(shoppingcart, SalesExemptDefaultValue, QString,
               "shoppingcart.SalesExemptDefaultValue", Saved, ())
MERXLY_SETTING(shoppingcart, Discount, bool, "shoppingcart.Discount", Saved, ())
MERXLY_SETTING(shoppingcart, DiscountType1, bool, "shoppingcart.DiscountType1", Saved, (Cart, true))
MERXLY_SETTING(shoppingcart, DiscountType2, bool, "shoppingcart.DiscountType2", Saved, ())
MERXLY_SETTING(shoppingcart, Discountstart, QString, "shoppingcart.Discountstart", Saved,
               (Cart, "10"))
MERXLY_SETTING(shoppingcart, DiscountLevel, QString, "shoppingcart.DiscountLevel", Saved,
               (Cart, "10"))
MERXLY_SETTING(shoppingcart, DiscountCheckoutText, QString, "shoppingcart.DiscountCheckoutText",
               Saved, (Cart, "Discount given"))
MERXLY_SETTING(shoppingcart, DiscountPopText, QString, "shoppingcart.DiscountPopText", Saved,
               (Cart, "If you order at least 10 then you will be given a 10% total order discount"))
MERXLY_SETTING(shoppingcart, DiscountUnit, qint32, "shoppingcart.DiscountUnit", Saved, (Cart, 0))
MERXLY_SETTING(shoppingcart, DiscountType3, bool, "shoppingcart.DiscountType3", Saved, ())
MERXLY_SETTING(shoppingcart, discountstart1, QString, "shoppingcart.discountstart1", Saved, ())
MERXLY_SETTING(shoppingcart, DiscountLevel1, QString, "shoppingcart.DiscountLevel1", Saved, ())
MERXLY_SETTING(shoppingcart, discountstart2, QString, "shoppingcart.discountstart2", Saved, ())
MERXLY_SETTING(shoppingcart, DiscountLevel2, QString, "shoppingcart.DiscountLevel2", Saved, ())
MERXLY_SETTING(shoppingcart, discountstart3, QString, "shoppingcart.discountstart3", Saved, ())
MERXLY_SETTING(shoppingcart, DiscountLevel3, QString, "shoppingcart.DiscountLevel3", Saved, ())
MERXLY_SETTING(shoppingcart, DiscountUnit1, qint32, "shoppingcart.DiscountUnit1", Saved, ())
MERXLY_SETTING(shoppingcart, DiscountUnit2, qint32, "shoppingcart.DiscountUnit2", Saved, ())
MERXLY_SETTING(shoppingcart, DiscountUnit3, qint32, "shoppingcart.DiscountUnit3", Saved, ())

#include "settings/keys/rows_end.h"
#endif
