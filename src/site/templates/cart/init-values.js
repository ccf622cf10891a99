// The cart as the cookie holds it at this moment, into the page's lists:
// another page or tab may have changed it since this page last read it.
function cartRead() {
CookieAll = getallCookie();
var EachCookie = CookieAll.split("^~^");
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
Xname.length = 0; sdesc.length = 0; cost.length = 0; ship.length = 0; quant.length = 0; comments.length = 0;
for (var i = 5; i < EachCookie.length - 1; i += @@fieldsPerLine:jsnum@@) {
Xname[j] = EachCookie[i] || 0;
sdesc[j] = EachCookie[i+1] || 0;
cost[j] = EachCookie[i+2] || 0;
ship[j] = EachCookie[i+3] || 0;
quant[j] = EachCookie[i+4] || 0;
@@comments:fragment@@j = j + 1;
}
}
// A quantity the cart holds, chosen in the row's list; one the list does
// not offer (typed on the cart page) is added to it, so the row shows it.
function cartShowQuantity(list, quantity) {
for (var o = 0; o < list.options.length; o++) {
if (list.options[o].value == String(quantity)) { list.selectedIndex = o; return; }
}
var added = new Option(String(quantity), String(quantity));
added.setAttribute("data-cart", "1");
list.options[list.options.length] = added;
list.selectedIndex = list.options.length - 1;
}
// The rows' controls as the page was written, whatever the browser
// restored on a reload or the shopper chose without adding it.
function cartResetControls(f) {
for (var e = 0; e < f.elements.length; e++) {
var field = f.elements[e];
if (!/^t?(Option|Comments)/.test(field.name || "")) continue;
if (field.options) {
for (var o = field.options.length - 1; o >= 0; o--) { if (field.options[o].getAttribute("data-cart")) field.remove(o); }
field.selectedIndex = 0;
for (o = 0; o < field.options.length; o++) { if (field.options[o].defaultSelected) field.selectedIndex = o; }
} else if (field.type == "text") {
field.value = field.defaultValue;
}
}
}
function initValues() {
cartRead();
var f = document.form;
if (f) {
cartResetControls(f);
for (var e = 0; e < f.elements.length; e++) {
if (f.elements[e].type == "text" && f.elements[e].name.indexOf("tOption") >= 0) f.elements[e].value = "@@zeroAmount:js@@";
}
}
for (var i = 0; i < Xname.length; i++) {
@@restore:fragment@@}
Calculate();
}
// Shown again from the back/forward cache, the page shows the cart as it is.
cartOnShow(initValues, true);
