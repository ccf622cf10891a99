// Whether a coupon's expiry day ("month/day/year", as the coupon list holds
// it) has ended where the shopper is. The day is compared as the order
// scripts compare it, digits padded, so a date the list writes oddly reads
// the same in both; the server takes a coupon until its day has ended
// everywhere, so one the browser still counts is never refused.
function couponExpired(expiry) {
var parts = String(expiry).replace(/^\s+|\s+$/g, "").split("/");
if (parts.length != 3) return true;
for (var k = 0; k < 3; k++) if (!/^[0-9]+$/.test(parts[k])) return true;
var padded = function (digits, width) {
digits = String(digits).replace(/^0+(?=.)/, "");
while (digits.length < width) digits = "0" + digits;
return digits;
};
var now = new Date();
var today = padded(now.getFullYear(), 4) + "-" + padded(now.getMonth() + 1, 2) + "-" + padded(now.getDate(), 2);
return today > padded(parts[2], 4) + "-" + padded(parts[0], 2) + "-" + padded(parts[1], 2);
}
