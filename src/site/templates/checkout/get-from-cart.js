// The cart's own fields, written after the shopper's (WriteCartFields()):
// a browser that gives a reloaded or revisited form its typed text back by
// each field's place then finds every typed field where the shopper left
// it, however many lines the cart holds now.
var cartFields = "";
function GetFromCart() { 
  CookieAll = getallCookie(); cartShown = CookieAll; @@posted:fragment@@
  ShipTotal = @@shipping:jsnum@@ ; 
  if (CookieAll == null) { 
  } else {          
  var EachCookie = CookieAll.split("^~^"); 
 ShipTotal = EachCookie[0]   || @@shipping:jsnum@@;  
 ShipTotal = ShipTotal * 1;
 X1 = EachCookie[1]   || "@@taxRegion:js@@" ; 
@@if fixedFee@@ X2 = @@fee:jsnum@@  ; 
@@end@@@@if storedFee@@ X2 = EachCookie[2]   || 0 ; 
@@end@@ X2 = X2 * 1;
 X3 = EachCookie[3]   || "0" ; 
 X4 = EachCookie[4]   || "0" ; 
@@if perItem@@   ShipTotal = 0; 
@@end@@  var j=0; 
   for (var i = 5; i < EachCookie.length; i=i+@@step:jsnum@@){ 
   Xname[j]   = EachCookie[i]   || 0; 
   sdesc[j]   = EachCookie[i+1] || 0; 
   cost[j]   = EachCookie[i+2] || 0; 
   ship[j]   = EachCookie[i+3] || 0; 
   quant[j]  = EachCookie[i+4] || 0; 
@@if comment@@   comments[j]  = EachCookie[i+5] || 0; 
@@end@@   j++;}} 

 var  whattowrite = ""; 
whattowritepp = ""; 
var k = 1;
TotalQuant = 0;
  for (i = 0; i < Xname.length; i++) { 
   if (quant[i] >0){ 
   indTotal = cost[i]*quant[i]; 
   TotalQuant += quant[i]*1; 
@@if perItem@@   ShipTotal += ship[i]*quant[i]; 
@@end@@   Total +=  round(indTotal) * 1; 
@@line:fragment@@   k++;
   } 
} 
   i = i-1; 
  if (i<0){i=0;}
 whattowrite += "<input name=\"orderedtotal\""
 whattowrite +="  type=hidden value=\""+i+"\">";
@@orderKey:fragment@@@@rulesField:fragment@@@@if feeTotal@@ if (Total > 0) {  Total += X2; }
@@end@@ if (TotalQuant == 0) {
  document.write("<tr class=\"COCartEmpty\"><td colspan=\"@@width:jsnum@@\" align=\"center\">Your cart is empty</td></tr>"
   + "<style>#form77 tr:not(.COCartEmpty):not(.COTableBottomRow) { display: none; } #form77 [name=\"Submit Order\"], #form77 input[type=image] { display: none; }</style>");
  return; }
@@discounts:fragment@@@@shipChoice:fragment@@@@saleTotal:fragment@@@@if noSalesTax@@         var SaleTotal = 0;
@@end@@ SaleTotal = SaleTotal * 1;
@@tax:fragment@@@@processFee:fragment@@@@if zeroShip@@if (ShipTotal ==999)  {ShipTotal=0;}@@end@@if (ShipTotal > 0 && Total > 0  ) {whattowrite += "<tr   class=\"COShippingLine\"><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@shippingCaption:js@@"
@@shippingPayPal:fragment@@whattowrite += "<input name=\"shiptotal\""
whattowrite += "  type=hidden value=\""+round(ShipTotal)+"\"></td>";
whattowrite += "<td align=@@align:js@@ >@@dollars:js@@"+round(ShipTotal)+"</td></tr>"}
if (Total > 0) {Total += ShipTotal+ SaleTotal ;}
@@shipChoiceField:fragment@@whattowrite += "<tr  class=\"COTotalLine\"@@if totalColour@@  bgcolor=\"#@@colour:js@@\"@@end@@  ><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@totalCaption:js@@"
whattowrite += "<input name=\"total\""
whattowrite += "  type=hidden value=\""+round(Total)+"\"></td>";
whattowrite += "<td align=@@align:js@@ >@@dollars:js@@"+round(Total)+"</td></tr>"
  document.write(whattowrite.replace(/<input [^>]*>/g, function (field) { cartFields += field; return ""; })); }
function WriteCartFields() { document.write(cartFields); }


