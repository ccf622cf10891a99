// The catalogue of settings: one row per setting, read by settings/catalogue.h
// (the keys) and settings/catalogue.cpp (the rows). No include guard: it is
// included once per expansion.
//
//   MERXLY_SETTING(module, identifier, type, "name", kept, (factory))
//   MERXLY_TABLE(module, identifier, type, "name", entries, kept, (factory))
//   MERXLY_PICTURE(module, identifier, "name")
//
// kept: Saved (an element of the settings section carries it), NeverSaved
// (it holds its factory value all run unless a window changes it) or
// RunState. factory: empty for a setting that starts at its type's empty
// value; otherwise (steps, value) with the factory steps that assign the
// value (see settings/factory_defaults.h) and the value that stays after
// them; a table may add (steps, fill, listSteps, first, {values}) for the
// entries first, first + 1, ... Rows stand in the order the settings are
// listed: the settings section's elements first, then the others.
MERXLY_SETTING(prefs, outfield, QString, "prefs.outfield", Saved, ())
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
MERXLY_SETTING(prefs, phpshow, bool, "prefs.phpshow", Saved, ())
MERXLY_SETTING(prefs, aspShow, bool, "prefs.aspShow", Saved, ())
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
MERXLY_SETTING(prefs, bodyField, QString, "prefs.bodyField", Saved, ())
MERXLY_SETTING(prefs, TextPrefColor, QString, "prefs.TextPrefColor", Saved, (Page, "000000"))
MERXLY_SETTING(prefs, VLinkColor, QString, "prefs.VLinkColor", Saved, (Page | Cart, "CFDFE6"))
MERXLY_SETTING(prefs, Basic_Html, QString, "prefs.Basic_Html", Saved, ())
MERXLY_SETTING(prefs, FileIndexName, QString, "prefs.FileIndexName", Saved, (Page, "index"))
MERXLY_SETTING(prefs, aspTo, QString, "prefs.aspTo", Saved, ())
MERXLY_SETTING(prefs, aspFrom, QString, "prefs.aspFrom", Saved, ())
MERXLY_SETTING(prefs, aspSubject, QString, "prefs.aspSubject", Saved, ())
MERXLY_SETTING(prefs, aspFormat, qint32, "prefs.aspFormat", Saved, ())
MERXLY_SETTING(prefs, phpto, QString, "prefs.phpto", Saved, ())
MERXLY_SETTING(prefs, phpfrom, QString, "prefs.phpfrom", Saved, ())
MERXLY_SETTING(prefs, phpsubject, QString, "prefs.phpsubject", Saved, ())
MERXLY_SETTING(prefs, phpformat, qint32, "prefs.phpformat", Saved, ())
MERXLY_TABLE(prefs, BI, bool, "prefs.BI", 20, Saved, (OpenEvent, true))
MERXLY_TABLE(prefs, SI, bool, "prefs.SI", 9, Saved, (OpenEvent, true))
MERXLY_SETTING(prefs, title1field, QString, "prefs.title1field", Saved, (Page, "Product"))
MERXLY_SETTING(prefs, title2field, QString, "prefs.title2field", Saved, (Page, "Description"))
MERXLY_SETTING(prefs, title3field, QString, "prefs.title3field", Saved, (Page, "Cost"))
MERXLY_SETTING(prefs, title4field, QString, "prefs.title4field", Saved, (Page, "Quantity"))
MERXLY_SETTING(prefs, title5field, QString, "prefs.title5field", Saved, (Page, "Total Cost"))
MERXLY_SETTING(prefs, title6field, QString, "prefs.title6field", Saved, (Page, "Shipping"))
MERXLY_SETTING(prefs, TBBGBox, bool, "prefs.TBBGBox", Saved, (Cart, true))
MERXLY_SETTING(prefs, SalesBox, bool, "prefs.SalesBox", Saved, ())
MERXLY_SETTING(prefs, SalesTitle, QString, "prefs.SalesTitle", Saved, (Page, "Sales Tax"))
MERXLY_SETTING(prefs, SalesValue, QString, "prefs.SalesValue", Saved, (Page, "0"))
MERXLY_SETTING(prefs, PayEmail, QString, "prefs.PayEmail", Saved, ())
MERXLY_SETTING(prefs, PayName, QString, "prefs.PayName", Saved, ())
MERXLY_SETTING(prefs, PayNamePop, qint32, "prefs.PayNamePop", Saved, ())
MERXLY_SETTING(prefs, PayNumber, QString, "prefs.PayNumber", Saved, ())
MERXLY_SETTING(prefs, PayNumberPop, qint32, "prefs.PayNumberPop", Saved, ())
MERXLY_SETTING(prefs, PayimageURL, QString, "prefs.PayimageURL", Saved, ())
MERXLY_SETTING(prefs, PayReturnURL, QString, "prefs.PayReturnURL", Saved, ())
MERXLY_SETTING(prefs, PayCancelURL, QString, "prefs.PayCancelURL", Saved, ())
MERXLY_SETTING(prefs, PayWASelect, qint32, "prefs.PayWASelect", Saved, ())
MERXLY_SETTING(prefs, PayWAField, QString, "prefs.PayWAField", Saved, ())
MERXLY_SETTING(prefs, PayVCSelect, qint32, "prefs.PayVCSelect", Saved, ())
MERXLY_SETTING(prefs, PayVCField, QString, "prefs.PayVCField", Saved, ())
MERXLY_SETTING(prefs, PayVC, QString, "prefs.PayVC", Saved, ())
MERXLY_SETTING(prefs, PayWA1, QString, "prefs.PayWA1", Saved, ())
MERXLY_SETTING(prefs, PayWA2, QString, "prefs.PayWA2", Saved, ())
MERXLY_SETTING(App, WGVersion, QString, "App.WGVersion", Saved, ())
MERXLY_SETTING(prefs, TextCheckout, QString, "prefs.TextCheckout", Saved,
               (Page, "Proceed to Checkout"))
MERXLY_SETTING(prefs, TextCheckOutDesc, QString, "prefs.TextCheckOutDesc", Saved,
               (Page, "Please enter your personal details and submit the order for processing."))
MERXLY_SETTING(prefs, TextindexClick, QString, "prefs.TextindexClick", Saved,
               (Page, "Click on the thumbnails to view the full Size images"))
MERXLY_SETTING(prefs, TextName, QString, "prefs.TextName", Saved, (Page, "Name"))
MERXLY_SETTING(prefs, TextNext, QString, "prefs.TextNext", Saved, (Page, "Next"))
MERXLY_SETTING(prefs, TextPrevious, QString, "prefs.TextPrevious", Saved, (Page, "Previous"))
MERXLY_SETTING(prefs, TextTotal, QString, "prefs.TextTotal", Saved, (Page, "Total Cost:"))
MERXLY_SETTING(prefs, TextViewCart, QString, "prefs.TextViewCart", Saved, (Page, "View Cart"))
MERXLY_SETTING(prefs, TextViewIndex, QString, "prefs.TextViewIndex", Saved, (Page, "View Index"))
MERXLY_SETTING(prefs, TextAlbumLink, QString, "prefs.TextAlbumLink", Saved, (Page, "View Album"))
MERXLY_SETTING(prefs, filesuffix, QString, "prefs.filesuffix", Saved, (Page, ".html"))
MERXLY_SETTING(prefs, indextype1, QString, "prefs.indextype1", Saved, (Page, "HTML"))
MERXLY_SETTING(prefs, indexcreator, QString, "prefs.indexcreator", Saved, (Page, "????"))
MERXLY_SETTING(prefs, albumname, QString, "prefs.albumname", Saved, ())
MERXLY_SETTING(prefs, albumFilePath, QString, "prefs.albumFilePath", Saved, ())
MERXLY_SETTING(prefs, ImgHeight, bool, "prefs.ImgHeight", Saved, ())
MERXLY_SETTING(prefs, ImgHeightSize, QString, "prefs.ImgHeightSize", Saved, ())
MERXLY_TABLE(shoppingcart, fOptionField, QString, "shoppingcart.fOptionField", 30, Saved,
             (OpenEvent, "", Page, 0,
              {"4 x 6", "4 x 6 Black and White", "4 x 6 Hand Tinted", "5 x 7",
               "5 x 7 Black and White", "5 x 7 Hand Tinted", "8 x 10", "8 x 10 Black and White",
               "8 x 10 Hand Tinted", "11 x 14"}))
MERXLY_TABLE(shoppingcart, fCostField, QString, "shoppingcart.fCostField", 30, Saved,
             (OpenEvent, "0"))
MERXLY_TABLE(shoppingcart, fshipField, QString, "shoppingcart.fshipField", 30, Saved,
             (OpenEvent, "0"))
MERXLY_SETTING(prefs, ClientEmail, bool, "prefs.ClientEmail", Saved, ())
MERXLY_SETTING(prefs, ClientEmailHeader, QString, "prefs.ClientEmailHeader", Saved, ())
MERXLY_SETTING(prefs, ClientEmailFooter, QString, "prefs.ClientEmailFooter", Saved, ())
MERXLY_SETTING(Main2, EventNameField, QString, "Main2.EventNameField", Saved, ())
MERXLY_SETTING(Main2, outputfolderText, QString, "Main2.outputfolderText", Saved, ())
MERXLY_SETTING(prefs, StartNUmber, qint32, "prefs.StartNUmber", Saved, (OpenEvent, 1))
MERXLY_SETTING(prefs, scdesc, qint32, "prefs.scdesc", Saved, (OpenEvent, 0))
MERXLY_SETTING(prefs, scdescCustom, QString, "prefs.scdescCustom", Saved, ())
MERXLY_SETTING(prefs, zeroshipbox, bool, "prefs.zeroshipbox", Saved, ())
MERXLY_SETTING(prefs, zeroshiptext, QString, "prefs.zeroshiptext", Saved,
               (Page, "No shipping, I will pick it up"))
MERXLY_SETTING(prefs, indship, bool, "prefs.indship", Saved, ())
MERXLY_SETTING(prefs, TextShipTotal, QString, "prefs.TextShipTotal", Saved,
               (Page, "Shipping Total"))
MERXLY_SETTING(prefs, TextComments, QString, "prefs.TextComments", Saved,
               (Page, "Please enter any comments about this site below"))
MERXLY_SETTING(prefs, TextEventLink, QString, "prefs.TextEventLink", Saved, (Page, "View Event"))
MERXLY_SETTING(prefs, JSVerify, QString, "prefs.JSVerify", Saved, ())
MERXLY_SETTING(prefs, CustomLogoPath, QString, "prefs.CustomLogoPath", Saved, ())
MERXLY_SETTING(prefs, CustomLogoLink, QString, "prefs.CustomLogoLink", Saved,
               (Page, platform::makerWebSite()))
MERXLY_SETTING(prefs, spanpop, QString, "prefs.spanpop", Saved, ())
MERXLY_SETTING(prefs, TitleBGBox, bool, "prefs.TitleBGBox", Saved, (OpenEvent | Cart, true))
MERXLY_SETTING(prefs, TitleBG, QString, "prefs.TitleBG", Saved, (Page, "c7c7c7"))
MERXLY_SETTING(prefs, SelectedProcessType, qint32, "prefs.SelectedProcessType", Saved, ())
MERXLY_SETTING(prefs, JSRightClickMsg, QString, "prefs.JSRightClickMsg", Saved, ())
MERXLY_SETTING(prefs, JSProtect, bool, "prefs.JSProtect", Saved, ())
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
MERXLY_SETTING(prefs, BevelPHPprint, bool, "prefs.BevelPHPprint", Saved, ())
MERXLY_SETTING(prefs, phpPrint_Unix, bool, "prefs.phpPrint_Unix", Saved, ())
MERXLY_SETTING(prefs, CellAlign, QString, "prefs.CellAlign", Saved, (Page, "Default"))
MERXLY_SETTING(prefs, CellPad, QString, "prefs.CellPad", Saved, (Page | Cart, "5"))
MERXLY_SETTING(prefs, CellSpace, QString, "prefs.CellSpace", Saved, (Page | Cart, "5"))
MERXLY_SETTING(prefs, cellbG, QString, "prefs.cellbG", Saved, ())
MERXLY_SETTING(prefs, cellhw, bool, "prefs.cellhw", Saved, ())
MERXLY_SETTING(prefs, textcartAddtocart, QString, "prefs.textcartAddtocart", Saved,
               (Page, "Add to cart"))
MERXLY_SETTING(prefs, textcartChange, QString, "prefs.textcartChange", Saved, (Page, "Change"))
MERXLY_SETTING(prefs, textcartdelete, QString, "prefs.textcartdelete", Saved, (Page, "delete"))
MERXLY_SETTING(prefs, textcartemptycart, QString, "prefs.textcartemptycart", Saved,
               (Page, "Empty Cart"))
MERXLY_SETTING(prefs, textcartsubmit, QString, "prefs.textcartsubmit", Saved, (Page, "Submit"))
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
MERXLY_SETTING(shoppingcart, ECHOid, QString, "shoppingcart.ECHOid", Saved, ())
MERXLY_SETTING(shoppingcart, EchOpin, QString, "shoppingcart.EchOpin", Saved, ())
MERXLY_SETTING(shoppingcart, ECHOdebug, bool, "shoppingcart.ECHOdebug", Saved, ())
MERXLY_SETTING(shoppingcart, BevelECHO, bool, "shoppingcart.BevelECHO", Saved, ())
MERXLY_SETTING(shoppingcart, searchbox, bool, "shoppingcart.searchbox", Saved, ())
MERXLY_SETTING(shoppingcart, searchbuttontext, QString, "shoppingcart.searchbuttontext", Saved,
               (Page, "Search"))
MERXLY_SETTING(shoppingcart, searchtext, QString, "shoppingcart.searchtext", Saved,
               (Page, "Search for products"))
MERXLY_SETTING(shoppingcart, FormMailURL, QString, "shoppingcart.FormMailURL", Saved,
               (Page, "http://www.example.com/formmail.cgi"))
MERXLY_SETTING(shoppingcart, FormMailTo, QString, "shoppingcart.FormMailTo", Saved,
               (Page, "orders@example.com"))
MERXLY_SETTING(shoppingcart, FormMailToValue, QString, "shoppingcart.FormMailToValue", Saved,
               (Page, "recipient"))
MERXLY_SETTING(shoppingcart, FormMailFrom, QString, "shoppingcart.FormMailFrom", Saved,
               (Page, "shop@example.com"))
MERXLY_SETTING(shoppingcart, FormMailFromValue, QString, "shoppingcart.FormMailFromValue", Saved,
               (Page, "email"))
MERXLY_SETTING(shoppingcart, authLogin, QString, "shoppingcart.authLogin", Saved, ())
MERXLY_SETTING(shoppingcart, authCustID, QString, "shoppingcart.authCustID", Saved, ())
MERXLY_SETTING(shoppingcart, authDesc, QString, "shoppingcart.authDesc", Saved, ())
MERXLY_SETTING(shoppingcart, authInVoice, QString, "shoppingcart.authInVoice", Saved, ())
MERXLY_SETTING(shoppingcart, Authdebug, bool, "shoppingcart.Authdebug", Saved, ())
MERXLY_SETTING(shoppingcart, SISameBIText, QString, "shoppingcart.SISameBIText", Saved,
               (Page, "Same as Billing Address"))
MERXLY_SETTING(prefs, PHPrefresh, QString, "prefs.PHPrefresh", Saved, ())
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
MERXLY_SETTING(shoppingcart, VeriAddress, QString, "shoppingcart.VeriAddress", Saved, ())
MERXLY_SETTING(shoppingcart, VeriLogin, QString, "shoppingcart.VeriLogin", Saved, ())
MERXLY_SETTING(shoppingcart, veriPartner, QString, "shoppingcart.veriPartner", Saved, ())
MERXLY_SETTING(shoppingcart, VeriPass, QString, "shoppingcart.VeriPass", Saved, ())
MERXLY_SETTING(shoppingcart, VeriPort, QString, "shoppingcart.VeriPort", Saved, ())
MERXLY_SETTING(shoppingcart, VerPro, bool, "shoppingcart.VerPro", Saved, (OpenEvent, true))
MERXLY_SETTING(
    shoppingcart, CCPassText, QString, "shoppingcart.CCPassText", Saved,
    (Cart, "The Credit Card Security code is on the back of the MasterCard, Sears MasterCard, "
           "Visa, and Discover cards. The Security code is on the front of the American Express "
           "cards."))
MERXLY_SETTING(shoppingcart, ProcessFee, bool, "shoppingcart.ProcessFee", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, ProcessFeeAmt, QString, "shoppingcart.ProcessFeeAmt", Saved,
               (Cart, "0"))
MERXLY_SETTING(shoppingcart, ProcessFeeText, QString, "shoppingcart.ProcessFeeText", Saved,
               (Cart, "Processing Fee:"))
MERXLY_SETTING(shoppingcart, TextShipType, QString, "shoppingcart.TextShipType", Saved,
               (Cart, "Type of Shipping"))
MERXLY_SETTING(shoppingcart, TextShipCost, QString, "shoppingcart.TextShipCost", Saved,
               (Cart, "Cost"))
MERXLY_SETTING(shoppingcart, TextShipQuantity, QString, "shoppingcart.TextShipQuantity", Saved,
               (Cart, "Quantity"))
MERXLY_SETTING(shoppingcart, TextShipSelect, QString, "shoppingcart.TextShipSelect", Saved,
               (Cart, "Select how you want your items shipped"))
MERXLY_SETTING(shoppingcart, PHPSecure, bool, "shoppingcart.PHPSecure", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, PGP, bool, "shoppingcart.PGP", Saved, (Cart, true))
MERXLY_SETTING(shoppingcart, PGPPath, QString, "shoppingcart.PGPPath", Saved,
               (Cart, "/usr/local/bin/pgpe"))
MERXLY_SETTING(shoppingcart, PGPphpPath, QString, "shoppingcart.PGPphpPath", Saved,
               (Cart, "/home/www/"))
MERXLY_SETTING(shoppingcart, PGPUser, QString, "shoppingcart.PGPUser", Saved, (Cart, "UserName"))
MERXLY_SETTING(shoppingcart, PGPTempPath, QString, "shoppingcart.PGPTempPath", Saved,
               (Cart, "/tmp/"))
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
MERXLY_SETTING(shoppingcart, PayCurrency, QString, "shoppingcart.PayCurrency", Saved, (Cart, "USD"))
MERXLY_SETTING(shoppingcart, PayPal2, bool, "shoppingcart.PayPal2", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, clientPrint, bool, "shoppingcart.clientPrint", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, ClientPrintText, QString, "shoppingcart.ClientPrintText", Saved,
               (Cart, "Print"))
MERXLY_SETTING(shoppingcart, CartProductID, bool, "shoppingcart.CartProductID", Saved, (Cart, true))
MERXLY_SETTING(shoppingcart, PHPProcess1Text, QString, "shoppingcart.PHPProcess1Text", Saved,
               (Cart, "The Order is as follows (the number shown is the quantity ordered)"))
MERXLY_SETTING(shoppingcart, PHPProcess2Text, QString, "shoppingcart.PHPProcess2Text", Saved,
               (Cart, "Ordered on "))
MERXLY_SETTING(shoppingcart, PHPProcess3Text, QString, "shoppingcart.PHPProcess3Text", Saved,
               (Cart, "Product "))
MERXLY_SETTING(shoppingcart, PHPProcess4Text, QString, "shoppingcart.PHPProcess4Text", Saved,
               (Cart, " @ cost "))
MERXLY_SETTING(shoppingcart, PHPProcess5Text, QString, "shoppingcart.PHPProcess5Text", Saved,
               (Cart, " with "))
MERXLY_SETTING(shoppingcart, PHPProcess6Text, QString, "shoppingcart.PHPProcess6Text", Saved,
               (Cart, " ordered"))
MERXLY_SETTING(shoppingcart, PHPProcess7Text, QString, "shoppingcart.PHPProcess7Text", Saved,
               (Cart, "Users Comments= "))
MERXLY_SETTING(shoppingcart, PHPProcessBodyText, QString, "shoppingcart.PHPProcessBodyText", Saved,
               (Cart,
                linesWithCr({" Thank you for your order!<br>",
                             "We will be contacting you to confirm.<br>",
                             "In five seconds you will be redirected to the main page.<br>"}) +
                    "If not then "))
MERXLY_SETTING(shoppingcart, PHPProcessBody1Text, QString, "shoppingcart.PHPProcessBody1Text",
               Saved, (Cart, "Click Here"))
MERXLY_TABLE(shoppingcart, BIText, QString, "shoppingcart.BIText", 20, Saved,
             (NoStep, "", Page, 1,
              {"Name", "Street", "City", "State", "Zip", "Country", "Phone", "Fax", "email", "Visa",
               "Mastercard", "American Express", "Discover", "Checks", "PO", "Cash", "Bank Account",
               "Company", "Credit Card Security Code"}))
MERXLY_TABLE(shoppingcart, SIText, QString, "shoppingcart.SIText", 10, Saved,
             (NoStep, "", Page, 1,
              {"Name", "Address", "City", "State", "Zip", "Country", "Phone", "Fax"}))
MERXLY_SETTING(shoppingcart, FromClient, bool, "shoppingcart.FromClient", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, CURLPath, QString, "shoppingcart.CURLPath", Saved,
               (Cart, "/usr/local/bin/curl"))
MERXLY_SETTING(shoppingcart, PHPProcessBodyfailText, QString, "shoppingcart.PHPProcessBodyfailText",
               Saved,
               (Cart, linesWithCr({"Your transaction was declined <br>",
                                   "Please click the back button and check your information."})))
MERXLY_SETTING(shoppingcart, finalCheckout, bool, "shoppingcart.finalCheckout", Saved, ())
MERXLY_SETTING(shoppingcart, finalURL, QString, "shoppingcart.finalURL", Saved,
               (Cart, "https://secure.example.com/checkout1.html"))
MERXLY_SETTING(shoppingcart, SomeShip2, bool, "shoppingcart.SomeShip2", Saved, ())
MERXLY_SETTING(shoppingcart, CookieName, QString, "shoppingcart.CookieName", Saved,
               (Cart, "NewMxc2"))
MERXLY_SETTING(shoppingcart, CookiePath, QString, "shoppingcart.CookiePath", Saved, (Cart, "/"))
MERXLY_SETTING(shoppingcart, EventAboveAlsoBox, bool, "shoppingcart.EventAboveAlsoBox", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, EventBelowAlsoBox, bool, "shoppingcart.EventBelowAlsoBox", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, SalesExemptDefaultValue, QString,
               "shoppingcart.SalesExemptDefaultValue", Saved, ())
MERXLY_SETTING(shoppingcart, AuthCheckBox, bool, "shoppingcart.AuthCheckBox", Saved, ())
MERXLY_SETTING(shoppingcart, ProductTableBorder, bool, "shoppingcart.ProductTableBorder", Saved,
               (Cart, true))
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
MERXLY_SETTING(shoppingcart, BuiltInEncrypt, bool, "shoppingcart.BuiltInEncrypt", Saved, ())
MERXLY_SETTING(shoppingcart, BuiltInEncryptPassPhrase, QString,
               "shoppingcart.BuiltInEncryptPassPhrase", Saved, ())
MERXLY_SETTING(shoppingcart, authPassword, QString, "shoppingcart.authPassword", Saved, ())
MERXLY_SETTING(shoppingcart, PreprocessingText, QString, "shoppingcart.PreprocessingText", Saved,
               ())
MERXLY_SETTING(ButtonsForCart, CurrentTheme, qint32, "ButtonsForCart.CurrentTheme", Saved, ())
MERXLY_SETTING(shoppingcart, ThemeStripe, bool, "shoppingcart.ThemeStripe", Saved, (Cart, true))
MERXLY_SETTING(shoppingcart, ThemeStripeColor1, QString, "shoppingcart.ThemeStripeColor1", Saved,
               (Cart, "BFBFBF"))
MERXLY_SETTING(shoppingcart, ThemeStripeColor2, QString, "shoppingcart.ThemeStripeColor2", Saved,
               (Cart, "FFFFFF"))
MERXLY_SETTING(shoppingcart, FinalCheckoutPost, bool, "shoppingcart.FinalCheckoutPost", Saved, ())
MERXLY_SETTING(shoppingcart, ThemeBlankBG, bool, "shoppingcart.ThemeBlankBG", Saved, ())
MERXLY_SETTING(shoppingcart, ThemeBlankBGColor, QString, "shoppingcart.ThemeBlankBGColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(shoppingcart, ThemeTotalBG, bool, "shoppingcart.ThemeTotalBG", Saved, ())
MERXLY_SETTING(shoppingcart, ThemeTotalBGColor, QString, "shoppingcart.ThemeTotalBGColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(shoppingcart, WATERMARKBox, bool, "shoppingcart.WATERMARKBox", Saved, ())
MERXLY_SETTING(shoppingcart, FinalAlignleft, bool, "shoppingcart.FinalAlignleft", Saved, ())
MERXLY_TABLE(shoppingcart, CategoryName, QString, "shoppingcart.CategoryName", 10, Saved, ())
MERXLY_TABLE(shoppingcart, CategoryDesc, QString, "shoppingcart.CategoryDesc", 10, Saved, ())
MERXLY_TABLE(shoppingcart, CategoryOptions, QString, "shoppingcart.CategoryOptions", 10, Saved, ())
MERXLY_SETTING(shoppingcart, FinalClearCart, bool, "shoppingcart.FinalClearCart", Saved, ())
MERXLY_SETTING(shoppingcart, FinalClearCartURL, QString, "shoppingcart.FinalClearCartURL", Saved,
               (Cart, "http://www.example.com/clearcart.php"))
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
MERXLY_SETTING(Main2, htmlBox, bool, "Main2.htmlBox", Saved, ())
MERXLY_SETTING(shoppingcart, AuthorizeNetCurl, bool, "shoppingcart.AuthorizeNetCurl", Saved, ())
MERXLY_SETTING(shoppingcart, CSSPath, QString, "shoppingcart.CSSPath", Saved, ())
MERXLY_SETTING(shoppingcart, CSSbox, bool, "shoppingcart.CSSbox", Saved, ())
MERXLY_SETTING(shoppingcart, CSSURL, QString, "shoppingcart.CSSURL", Saved, ())
MERXLY_SETTING(shoppingcart, CSSstyles, QString, "shoppingcart.CSSstyles", Saved, ())
MERXLY_SETTING(shoppingcart, CssA, QString, "shoppingcart.CssA", Saved, ())
MERXLY_SETTING(shoppingcart, CssB, QString, "shoppingcart.CssB", Saved, ())
MERXLY_SETTING(shoppingcart, CssD, QString, "shoppingcart.CssD", Saved, ())
MERXLY_SETTING(shoppingcart, JSMessageToUser, QString, "shoppingcart.JSMessageToUser", Saved,
               (Cart, "Please enter your"))
MERXLY_SETTING(shoppingcart, PHPlogin, bool, "shoppingcart.PHPlogin", Saved, ())
MERXLY_SETTING(shoppingcart, PHPloginPass, QString, "shoppingcart.PHPloginPass", Saved,
               (Cart, "qjz"))
MERXLY_SETTING(shoppingcart, UseImageasFileName, bool, "shoppingcart.UseImageasFileName", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, ShowImageinCart, bool, "shoppingcart.ShowImageinCart", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, ShowImageinCartURL, QString, "shoppingcart.ShowImageinCartURL", Saved,
               (Cart, "http://www.example.com/cart"))
MERXLY_SETTING(shoppingcart, ShowImageinCartAdvanced, bool, "shoppingcart.ShowImageinCartAdvanced",
               Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, ShowImageinCartBasic, bool, "shoppingcart.ShowImageinCartBasic", Saved,
               (Cart, true))
MERXLY_SETTING(shoppingcart, MYSQLhost, QString, "shoppingcart.MYSQLhost", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQLdb, QString, "shoppingcart.MYSQLdb", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQLuser, QString, "shoppingcart.MYSQLuser", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQLpass, QString, "shoppingcart.MYSQLpass", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQL_sql1, QString, "shoppingcart.MYSQL_sql1", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQL_sql2, QString, "shoppingcart.MYSQL_sql2", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, MYSQL, bool, "shoppingcart.MYSQL", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, MinOrder, bool, "shoppingcart.MinOrder", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, MinOrderLimit, QString, "shoppingcart.MinOrderLimit", Saved,
               (Cart, "0"))
MERXLY_SETTING(shoppingcart, minOrderText, QString, "shoppingcart.minOrderText", Saved,
               (Cart, "The minimum amount for each order is $X. Once that "
                      "amount is in the cart then you will be able to "
                      "checkout."))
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
MERXLY_SETTING(shoppingcart, WatermarkFullsize, bool, "shoppingcart.WatermarkFullsize", Saved, ())
MERXLY_SETTING(shoppingcart, PreprocessingNotCart, bool, "shoppingcart.PreprocessingNotCart", Saved,
               ())
MERXLY_SETTING(shoppingcart, PayPalAlt2, bool, "shoppingcart.PayPalAlt2", Saved, ())
MERXLY_SETTING(shoppingcart, FrameImage, bool, "shoppingcart.FrameImage", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, FrameImageType, qint32, "shoppingcart.FrameImageType", Saved,
               (Cart, 1))
MERXLY_SETTING(shoppingcart, check2Login, QString, "shoppingcart.check2Login", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2CustID, QString, "shoppingcart.check2CustID", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2Desc, QString, "shoppingcart.check2Desc", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, check2InVoice, QString, "shoppingcart.check2InVoice", Saved,
               (Cart, ""))
MERXLY_SETTING(shoppingcart, check2debug, bool, "shoppingcart.check2debug", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, check2CheckBox, bool, "shoppingcart.check2CheckBox", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, check2Curl, bool, "shoppingcart.check2Curl", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, check2Password, QString, "shoppingcart.check2Password", Saved, ())
// The key the server checks the signature of an ad-hoc cart line with;
// made once per project, when it is first needed.
MERXLY_SETTING(shoppingcart, adhocSecret, QString, "shoppingcart.adhocSecret", Saved, ())
MERXLY_SETTING(shoppingcart, emailasattachment, bool, "shoppingcart.emailasattachment", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, imageQuality, qint32, "shoppingcart.imageQuality", Saved, (Cart, 85))
MERXLY_SETTING(ShoppingcartBackend, DeleteTitle, QString, "ShoppingcartBackend.DeleteTitle", Saved,
               (Cart, "Delete"))
MERXLY_SETTING(prefs, Comments, bool, "prefs.Comments", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, CommentsText, QString, "shoppingcart.CommentsText", Saved,
               (Cart, "Comments"))
MERXLY_SETTING(shoppingcart, SingleOptionPulldown, bool, "shoppingcart.SingleOptionPulldown", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, ECHOauthCheckBox, bool, "shoppingcart.ECHOauthCheckBox", Saved, ())
MERXLY_SETTING(shoppingcart, ordernum, bool, "shoppingcart.ordernum", Saved, ())
MERXLY_SETTING(shoppingcart, bevelGoogle, bool, "shoppingcart.bevelGoogle", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, BevelGoogle2, bool, "shoppingcart.BevelGoogle2", Saved, (Cart, false))
MERXLY_SETTING(shoppingcart, googlesandbox, bool, "shoppingcart.googlesandbox", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, GoogleID, QString, "shoppingcart.GoogleID", Saved, (Cart, ""))
MERXLY_SETTING(shoppingcart, GoogleKey, QString, "shoppingcart.GoogleKey", Saved, (Cart, ""))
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
MERXLY_SETTING(ShoppingcartFrontEnd, descriptionAlignText, bool,
               "ShoppingcartFrontEnd.descriptionAlignText", Saved, ())
MERXLY_SETTING(shoppingcart, DescriptionHide, bool, "shoppingcart.DescriptionHide", Saved, ())
MERXLY_SETTING(shoppingcart, bevelPaypalPro, bool, "shoppingcart.bevelPaypalPro", Saved, ())
MERXLY_SETTING(shoppingcart, PaypalPro_apiuser, QString, "shoppingcart.PaypalPro_apiuser", Saved,
               ())
MERXLY_SETTING(shoppingcart, PaypalPro_password, QString, "shoppingcart.PaypalPro_password", Saved,
               ())
MERXLY_SETTING(shoppingcart, PaypalPro_signature, QString, "shoppingcart.PaypalPro_signature",
               Saved, ())
MERXLY_SETTING(shoppingcart, CouponsEnabled, bool, "shoppingcart.CouponsEnabled", Saved,
               (Cart, false))
MERXLY_SETTING(shoppingcart, CouponsButtontext, QString, "shoppingcart.CouponsButtontext", Saved,
               (Cart, "Redeem Coupon"))
MERXLY_SETTING(shoppingcart, couponsPath, QString, "shoppingcart.couponsPath", Saved,
               (Cart, "coupon.txt"))
MERXLY_SETTING(shoppingcart, CouponsText, QString, "shoppingcart.CouponsText", Saved,
               (Cart, "Enter any coupons below for further savings"))
MERXLY_SETTING(shoppingcart, showdescriptionaslink, bool, "shoppingcart.showdescriptionaslink",
               Saved, ())
// The watermark settings, in the order of their elements (colours as RRGGBB).
MERXLY_SETTING(WaterVars, W1Text, QString, "WaterVars.W1Text", Saved, ())
MERXLY_SETTING(WaterVars, W1Size, qint32, "WaterVars.W1Size", Saved, ())
MERXLY_SETTING(WaterVars, W1SizeList, qint32, "WaterVars.W1SizeList", Saved, (Cart, 6))
MERXLY_SETTING(WaterVars, W1Font, qint32, "WaterVars.W1Font", Saved, ())
MERXLY_SETTING(WaterVars, W1FontName, QString, "WaterVars.W1FontName", Saved, ())
MERXLY_SETTING(WaterVars, W1Bold, bool, "WaterVars.W1Bold", Saved, ())
MERXLY_SETTING(WaterVars, W1Underline, bool, "WaterVars.W1Underline", Saved, ())
MERXLY_SETTING(WaterVars, W1Italic, bool, "WaterVars.W1Italic", Saved, ())
MERXLY_SETTING(WaterVars, W1Color, QString, "WaterVars.W1Color", Saved, ())
MERXLY_SETTING(WaterVars, W1Position, qint32, "WaterVars.W1Position", Saved, ())
MERXLY_SETTING(WaterVars, W1Rotation, qint32, "WaterVars.W1Rotation", Saved, ())
MERXLY_SETTING(WaterVars, W1Transparency, qint32, "WaterVars.W1Transparency", Saved, (Cart, 255))
MERXLY_SETTING(WaterVars, W1PicX, QString, "WaterVars.W1PicX", Saved, ())
MERXLY_SETTING(WaterVars, W1PicY, QString, "WaterVars.W1PicY", Saved, ())
MERXLY_SETTING(WaterVars, W1Custom, bool, "WaterVars.W1Custom", Saved, ())
MERXLY_SETTING(WaterVars, W1Type, bool, "WaterVars.W1Type", Saved, ())
MERXLY_SETTING(WaterVars, W1Scale, bool, "WaterVars.W1Scale", Saved, ())
MERXLY_SETTING(WaterVars, W1ScalePop, qint32, "WaterVars.W1ScalePop", Saved, ())
MERXLY_SETTING(WaterVars, w1Shadow, bool, "WaterVars.w1Shadow", Saved, ())
MERXLY_SETTING(WaterVars, W1Bevel, bool, "WaterVars.W1Bevel", Saved, ())
MERXLY_SETTING(WaterVars, w1BevelColor, QString, "WaterVars.w1BevelColor", Saved, ())
MERXLY_SETTING(WaterVars, W1Emboss, bool, "WaterVars.W1Emboss", Saved, ())
MERXLY_SETTING(WaterVars, W2Text, QString, "WaterVars.W2Text", Saved, ())
MERXLY_SETTING(WaterVars, W2Size, qint32, "WaterVars.W2Size", Saved, ())
MERXLY_SETTING(WaterVars, W2SizeList, qint32, "WaterVars.W2SizeList", Saved, (Cart, 6))
MERXLY_SETTING(WaterVars, W2Font, qint32, "WaterVars.W2Font", Saved, ())
MERXLY_SETTING(WaterVars, W2FontName, QString, "WaterVars.W2FontName", Saved, ())
MERXLY_SETTING(WaterVars, W2Bold, bool, "WaterVars.W2Bold", Saved, ())
MERXLY_SETTING(WaterVars, W2Underline, bool, "WaterVars.W2Underline", Saved, ())
MERXLY_SETTING(WaterVars, W2Italic, bool, "WaterVars.W2Italic", Saved, ())
MERXLY_SETTING(WaterVars, W2Color, QString, "WaterVars.W2Color", Saved, ())
MERXLY_SETTING(WaterVars, W2Position, qint32, "WaterVars.W2Position", Saved, ())
MERXLY_SETTING(WaterVars, W2Rotation, qint32, "WaterVars.W2Rotation", Saved, ())
MERXLY_SETTING(WaterVars, W2Transparency, qint32, "WaterVars.W2Transparency", Saved, (Cart, 255))
MERXLY_SETTING(WaterVars, W2PicX, QString, "WaterVars.W2PicX", Saved, ())
MERXLY_SETTING(WaterVars, W2PicY, QString, "WaterVars.W2PicY", Saved, ())
MERXLY_SETTING(WaterVars, W2Custom, bool, "WaterVars.W2Custom", Saved, ())
MERXLY_SETTING(WaterVars, W2Scale, bool, "WaterVars.W2Scale", Saved, ())
MERXLY_SETTING(WaterVars, W2ScalePop, qint32, "WaterVars.W2ScalePop", Saved, ())
MERXLY_SETTING(WaterVars, w2Shadow, bool, "WaterVars.w2Shadow", Saved, ())
MERXLY_SETTING(WaterVars, w2bevel, bool, "WaterVars.w2bevel", Saved, ())
MERXLY_SETTING(WaterVars, w2bevelcolor, QString, "WaterVars.w2bevelcolor", Saved, ())
MERXLY_SETTING(WaterVars, w2emboss, bool, "WaterVars.w2emboss", Saved, ())
MERXLY_SETTING(WaterVars, WICustom, bool, "WaterVars.WICustom", Saved, ())
MERXLY_SETTING(WaterVars, WIPicX, QString, "WaterVars.WIPicX", Saved, ())
MERXLY_SETTING(WaterVars, WIPicY, QString, "WaterVars.WIPicY", Saved, ())
MERXLY_SETTING(WaterVars, WiPath, QString, "WaterVars.WiPath", Saved, ())
MERXLY_SETTING(WaterVars, WIposition, qint32, "WaterVars.WIposition", Saved, ())
MERXLY_SETTING(WaterVars, WiScale, bool, "WaterVars.WiScale", Saved, ())
MERXLY_SETTING(WaterVars, WiScalePop, qint32, "WaterVars.WiScalePop", Saved, ())
MERXLY_SETTING(WaterVars, BorderTop, bool, "WaterVars.BorderTop", Saved, ())
MERXLY_SETTING(WaterVars, BorderTopColor, QString, "WaterVars.BorderTopColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(WaterVars, BorderTopHeight, qint32, "WaterVars.BorderTopHeight", Saved, (Cart, 5))
MERXLY_SETTING(WaterVars, BorderRight, bool, "WaterVars.BorderRight", Saved, ())
MERXLY_SETTING(WaterVars, BorderRightColor, QString, "WaterVars.BorderRightColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(WaterVars, BorderRightHeight, qint32, "WaterVars.BorderRightHeight", Saved,
               (Cart, 5))
MERXLY_SETTING(WaterVars, BorderLeft, bool, "WaterVars.BorderLeft", Saved, ())
MERXLY_SETTING(WaterVars, BorderLeftColor, QString, "WaterVars.BorderLeftColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(WaterVars, BorderLeftHeight, qint32, "WaterVars.BorderLeftHeight", Saved, (Cart, 5))
MERXLY_SETTING(WaterVars, BorderBottom, bool, "WaterVars.BorderBottom", Saved, ())
MERXLY_SETTING(WaterVars, BorderBottomColor, QString, "WaterVars.BorderBottomColor", Saved,
               (Cart, "CCCCCC"))
MERXLY_SETTING(WaterVars, BorderBottomHeight, qint32, "WaterVars.BorderBottomHeight", Saved,
               (Cart, 5))
MERXLY_SETTING(WaterVars, w1tile, bool, "WaterVars.w1tile", Saved, ())
MERXLY_SETTING(WaterVars, w2tile, bool, "WaterVars.w2tile", Saved, ())
MERXLY_SETTING(WaterVars, witile, bool, "WaterVars.witile", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_only, bool, "WaterVars.nonvisual_only", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_createdbox, bool, "WaterVars.nonvisual_createdbox", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_created, QString, "WaterVars.nonvisual_created", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_modifiedbox, bool, "WaterVars.nonvisual_modifiedbox", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_modified, QString, "WaterVars.nonvisual_modified", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_commentbox, bool, "WaterVars.nonvisual_commentbox", Saved, ())
MERXLY_SETTING(WaterVars, nonvisual_comment, QString, "WaterVars.nonvisual_comment", Saved, ())
MERXLY_SETTING(WaterVars, ShowFrame, bool, "WaterVars.ShowFrame", Saved, ())
MERXLY_SETTING(Main2, Canvas1Visible, bool, "Main2.Canvas1.Visible", RunState, ())
MERXLY_SETTING(Main2, fTypePopListIndex, qint32, "Main2.fTypePop.ListIndex", RunState, ())
MERXLY_SETTING(prefs, dollars, QString, "prefs.dollars", NeverSaved, (Page, "$"))
MERXLY_SETTING(prefs, M14Text, QString, "prefs.M14Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M24Text, QString, "prefs.M24Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M34Text, QString, "prefs.M34Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, M44Text, QString, "prefs.M44Text", NeverSaved, (Cart, "0"))
MERXLY_SETTING(prefs, ASPRefresh, QString, "prefs.ASPRefresh", NeverSaved, ())
MERXLY_SETTING(prefs, defaultOutFolder, QString, "prefs.defaultOutFolder", RunState, ())
MERXLY_SETTING(prefs, defaultInFolder, QString, "prefs.defaultInFolder", RunState, ())
MERXLY_SETTING(prefs, BevelNone, bool, "prefs.BevelNone", RunState, (OpenEvent, true))
MERXLY_SETTING(prefs, BevelPayPal, bool, "prefs.BevelPayPal", RunState, ())
MERXLY_SETTING(prefs, BevelASPEmail, bool, "prefs.BevelASPEmail", RunState, ())
MERXLY_SETTING(prefs, BevelPHPEmail, bool, "prefs.BevelPHPEmail", RunState, ())
MERXLY_SETTING(shoppingcart, BevelAuthorizenet, bool, "shoppingcart.BevelAuthorizenet", RunState,
               ())
MERXLY_SETTING(shoppingcart, BevelFormmail, bool, "shoppingcart.BevelFormmail", RunState, ())
MERXLY_SETTING(shoppingcart, BevelVeriSign, bool, "shoppingcart.BevelVeriSign", RunState, ())
MERXLY_SETTING(shoppingcart, Bevel2Checkout, bool, "shoppingcart.Bevel2Checkout", RunState, ())
MERXLY_SETTING(shoppingcart, CreateHTMLOnly, bool, "shoppingcart.CreateHTMLOnly", RunState, ())
MERXLY_SETTING(shoppingcart, MYSQL_sql3, QString, "shoppingcart.MYSQL_sql3", NeverSaved, (Cart, ""))
MERXLY_SETTING(ShoppingcartBackend, ShowNumberOfItemsInCart, bool,
               "ShoppingcartBackend.ShowNumberOfItemsInCart", NeverSaved, (Cart, true))
MERXLY_SETTING(ShoppingcartBackend, ShowNumberOfItemsInCarttext, QString,
               "ShoppingcartBackend.ShowNumberOfItemsInCarttext", NeverSaved,
               (Cart, "Total Items in Cart : "))
// The picture frame: kept for the run only.
MERXLY_SETTING(FrameVars, Frame_Type, qint32, "FrameVars.Frame_Type", RunState, ())
MERXLY_SETTING(FrameVars, Frame_border_width, qint32, "FrameVars.Frame_border_width", RunState,
               (OpenEvent, 2))
MERXLY_SETTING(FrameVars, Frame_border_color, QString, "FrameVars.Frame_border_color", RunState, ())
MERXLY_SETTING(FrameVars, Frame_transparency, qint32, "FrameVars.Frame_transparency", RunState, ())
MERXLY_SETTING(FrameVars, Matte_width, qint32, "FrameVars.Matte_width", RunState, (OpenEvent, 5))
MERXLY_SETTING(FrameVars, Matte_color, QString, "FrameVars.Matte_color", RunState, ())
MERXLY_SETTING(FrameVars, single_image_scaleup, bool, "FrameVars.single_image_scaleup", RunState,
               ())
MERXLY_SETTING(prefs, CommentsBox, bool, "prefs.CommentsBox", NeverSaved, (OpenEvent, true))
MERXLY_SETTING(prefs, SISameBI, bool, "prefs.SISameBI", NeverSaved, (OpenEvent, true))
MERXLY_SETTING(prefs, PopMenu, qint32, "prefs.PopMenu", NeverSaved, (OpenEvent, 1))
MERXLY_SETTING(prefs, tbBdr, QString, "prefs.tbBdr", NeverSaved, (Page, " border=1 "))
MERXLY_SETTING(prefs, DefaultShippingCost, QString, "prefs.DefaultShippingCost", NeverSaved,
               (Page, "0"))
MERXLY_SETTING(prefs, ImgAln, QString, "prefs.ImgAln", NeverSaved,
               (Page, "<div align=\"center\"> "))
MERXLY_SETTING(prefs, ImgAlnEnd, QString, "prefs.ImgAlnEnd", NeverSaved, (Page, "</div>"))
MERXLY_SETTING(shoppingcart, salesExempt2, QString, "shoppingcart.salesExempt2", NeverSaved, ())
MERXLY_SETTING(prefs, NewRollName, QString, "prefs.NewRollName", RunState, ())
MERXLY_SETTING(prefs, NewRollDesc, QString, "prefs.NewRollDesc", RunState, ())
MERXLY_SETTING(prefs, NewRollPath, QString, "prefs.NewRollPath", RunState, ())
MERXLY_SETTING(prefs, fileBox, bool, "prefs.fileBox", RunState, ())
MERXLY_SETTING(prefs, filebox1, bool, "prefs.filebox1", RunState, ())
MERXLY_SETTING(shoppingcart, tmpEditText, QString, "shoppingcart.tmpEditText", RunState, ())
MERXLY_SETTING(prefs, LastFolderHolder, QString, "prefs.LastFolderHolder", RunState, ())
MERXLY_SETTING(prefs, ShowedMacWarning, bool, "prefs.ShowedMacWarning", RunState, ())
// The maker's addresses: the server of the update check and the feedback
// form, the support mail address, the pages of the about box, and the
// marker every feedback post carries. Reserved example names by default.
MERXLY_SETTING(Maker, ServerAddress, QString, "Maker.ServerAddress", NeverSaved,
               (OpenEvent, "https://updates.example.com"))
MERXLY_SETTING(Maker, SupportEmail, QString, "Maker.SupportEmail", NeverSaved,
               (OpenEvent, "support@merxly.example.com"))
MERXLY_SETTING(Maker, WatermarkPage, QString, "Maker.WatermarkPage", NeverSaved,
               (OpenEvent, "https://fleckwatermark.example.com/"))
MERXLY_SETTING(Maker, WebAlbumsPage, QString, "Maker.WebAlbumsPage", NeverSaved,
               (OpenEvent, "https://merxly.example.com/webalbums.html"))
MERXLY_SETTING(Maker, FeedbackMarker, QString, "Maker.FeedbackMarker", NeverSaved,
               (OpenEvent, "MerxlyProFeedback"))

// Pictures loaded from paths that settings name; never written.
MERXLY_PICTURE(prefs, CustomLogoCanvas, "prefs.CustomLogoCanvas")
MERXLY_PICTURE(WaterVars, WIpicture, "WaterVars.WIpicture")
MERXLY_PICTURE(FrameVars, Single_image_frame, "FrameVars.Single_image_frame")
