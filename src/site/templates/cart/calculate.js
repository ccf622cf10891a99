function Calculate() {
   ShipTotal = @@defaultShipping:jsnum@@;
   Total = 0;
var f = document.form;
var j = 0;
for (var i = 0; i < Xname.length; i++) {
@@count:fragment@@@@lineTotals:fragment@@}
for (var i = 0; i < Xname.length; i++) {
if(cost[i] > 0) {Total += round(quant[i] * cost[i]) * 1;}
@@perItem:fragment@@}
@@total:fragment@@@@countShown:fragment@@return false; 
}
