// The money rules: common cost options, shipping, sales tax, processing
// fee, discounts and coupons, and the currency symbol.
//
// Catalogue rows and their keys: see settings/keys/rows.h.
#if !defined(MERXLY_SETTINGS_KEYS_MONEY_H) || defined(MERXLY_CATALOGUE_ROWS)
#define MERXLY_SETTINGS_KEYS_MONEY_H
#include "settings/keys/rows.h"

MERXLY_SETTING(prefs, SalesBox, bool, "prefs.SalesBox", Saved, ())
MERXLY_SETTING(prefs, SalesTitle, QString, "prefs.SalesTitle", Saved, (Page, "Sales Tax"))
MERXLY_SETTING(prefs, SalesValue, QString, "prefs.SalesValue", Saved, (Page, "0"))
MERXLY_TABLE(shoppingcart, fOptionField, QString, "shoppingcart.fOptionField", 30, Saved,
             (OpenEvent, "", Page, 0,
              {"4 x 6", "4 x 6 Black and White", "4 x 6 Hand Tinted", "5 x 7",
               "5 x 7 Black and White", "5 x 7 Hand Tinted", "8 x 10", "8 x 10 Black and White",
               "8 x 10 Hand Tinted", "11 x 14"}))
MERXLY_TABLE(shoppingcart, fCostField, QString, "shoppingcart.fCostField", 30, Saved,
             (OpenEvent, "0"))
MERXLY_TABLE(shoppingcart, fshipField, QString, "shoppingcart.fshipField", 30, Saved,
             (OpenEvent, "0"))
MERXLY_SETTING(prefs, zeroshipbox, bool, "prefs.zeroshipbox", Saved, ())
MERXLY_SETTING(prefs, zeroshiptext, QString, "prefs.zeroshiptext", Saved,
               (Page, "No shipping, I will pick it up"))
MERXLY_SETTING(prefs, indship, bool, "prefs.indship", Saved, ())
MERXLY_SETTING(prefs, NoShip, bool, "prefs.NoShip", Saved, (OpenEvent, true))
MERXLY_SETTING(prefs, oneship, bool, "prefs.oneship", Saved, ())
MERXLY_SETTING(prefs, SomeShip, bool, "prefs.SomeShip", Saved, ())
MERXLY_SETTING(prefs, GroundBox, bool, "prefs.GroundBox", Saved, ())
MERXLY_SETTING(prefs, Ground, QString, "prefs.Ground", Saved, (Page, "Ground"))
MERXLY_SETTING(prefs, twoday, QString, "prefs.twoday", Saved, (Page, "Two Day Air"))
MERXLY_SETTING(prefs, twodaybox, bool, "prefs.twodaybox", Saved, ())
MERXLY_SETTING(prefs, overnight, QString, "prefs.overnight", Saved, (Page, "Overnight Air"))
MERXLY_SETTING(prefs, overnightBox, bool, "prefs.overnightBox", Saved, ())
MERXLY_SETTING(prefs, S1Text, QString, "prefs.S1Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, S2Text, QString, "prefs.S2Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, S3Text, QString, "prefs.S3Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M1Text, QString, "prefs.M1Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M2Text, QString, "prefs.M2Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M3Text, QString, "prefs.M3Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M4Text, QString, "prefs.M4Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M11Text, QString, "prefs.M11Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M21Text, QString, "prefs.M21Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M31Text, QString, "prefs.M31Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M41Text, QString, "prefs.M41Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M12Text, QString, "prefs.M12Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M22Text, QString, "prefs.M22Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M32Text, QString, "prefs.M32Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M42Text, QString, "prefs.M42Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M13Text, QString, "prefs.M13Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M23Text, QString, "prefs.M23Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M33Text, QString, "prefs.M33Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, M43Text, QString, "prefs.M43Text", Saved, (Cart, "0"))
MERXLY_SETTING(prefs, dollarfieldText, QString, "prefs.dollarfieldText", Saved, (Page, "$"))
MERXLY_SETTING(prefs, dollarfieldenabled, bool, "prefs.dollarfieldenabled", Saved,
               (OpenEvent, true))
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
MERXLY_SETTING(shoppingcart, CouponsEnabled, bool, "shoppingcart.CouponsEnabled", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, couponsPath, QString, "shoppingcart.couponsPath", Saved,
               (Cart, "coupon.txt"))
MERXLY_SETTING(prefs, dollars, QString, "prefs.dollars", NeverSaved, (Page, "$"))
MERXLY_SETTING(prefs, M14Text, QString, "prefs.M14Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M24Text, QString, "prefs.M24Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M34Text, QString, "prefs.M34Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M44Text, QString, "prefs.M44Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, DefaultShippingCost, QString, "prefs.DefaultShippingCost", NeverSaved,
               (Page, "0"))
MERXLY_SETTING(shoppingcart, salesExempt2, QString, "shoppingcart.salesExempt2", NeverSaved, ())

#include "settings/keys/rows_end.h"
#endif
