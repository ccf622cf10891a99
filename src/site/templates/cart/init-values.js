function initValues() {
CookieAll = getallCookie();
var EachCookie = CookieAll.split("^~^");
var f = document.form;
var j = 0;
ShipTotal = EachCookie[0];
if (ShipTotal == null || ShipTotal == "") ShipTotal = @@defaultShipping:jsnum@@;
ShipTotal = ShipTotal * 1;
X1 = EachCookie[1];
if (X1 == null || X1 == "") X1 = "@@taxRegion:js@@";
X2 = EachCookie[2];
if (X2 == null || X2 == "") X2 = 0;
X2 = X2 * 1;
X3 = EachCookie[3];
if (X3 == null || X3 == "") X3 = "0";
X4 = EachCookie[4];
if (X4 == null || X4 == "") X4 = "0";
for (var i = 5; i < EachCookie.length - 1; i += @@fieldsPerLine:jsnum@@) {
Xname[j] = EachCookie[i] || 0;
sdesc[j] = EachCookie[i+1] || 0;
cost[j] = EachCookie[i+2] || 0;
ship[j] = EachCookie[i+3] || 0;
quant[j] = EachCookie[i+4] || 0;
@@comments:fragment@@j = j + 1;
}
if (f) {
for (var e = 0; e < f.elements.length; e++) {
if (f.elements[e].type == "text" && f.elements[e].name.indexOf("tOption") >= 0) f.elements[e].value = "@@zeroAmount:js@@";
}
}
for (var i = 0; i < Xname.length; i++) {
@@restore:fragment@@}
Calculate();
}