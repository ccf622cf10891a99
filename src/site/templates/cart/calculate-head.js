function Calculate() {
   ShipTotal = @@defaultShipping:jsnum@@;
   Total = 0;
var f = document.form;
var j = 0;
for (var i = 0; i < Xname.length; i++) {
