function round(number) {
number = Math.round(number*Math.pow(10,2))/Math.pow(10,2);
// Two decimals, and never in exponent form, however large.
if (Math.abs(number) < 1e21) return number.toFixed(2);
return number.toLocaleString("en-US", {useGrouping: false, minimumFractionDigits: 2, maximumFractionDigits: 2});
}
// A typed quantity as the cart keeps it, as text like a quantity read from
// the cookie: a whole number from 0 (no line) to 9999; a fraction is cut,
// anything else counts as none.
function cartQuantity(typed) {
var text = String(typed).replace(/^\s+|\s+$/g, "");
var number = /^[0-9]+$/.test(text) ? parseInt(text, 10) : Math.floor(Number(text));
if (!(number > 0)) return "0";
return String(number > 9999 ? 9999 : number);
}
