var ShipTotal=@@defaultShipping:jsnum@@; 
var Total=0; 
var SaleTotal=0; 
var X1 ="@@taxRegion:js@@";
