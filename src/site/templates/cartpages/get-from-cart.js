function GetFromCart() { 
 readCart();
@@if perItem@@   ShipTotal =0; 
@@end@@ var  whattowrite = ""; 
@@googleForm:fragment@@  var j=0; 
  var k2=0; 
  var i; 
TotalQuant = 0; 
  for (i = 0; i < Xname.length; i++) { 
   if (quant[i] >0){ 
   TotalQuant += quant[i]*1;
   j = i+1;
   indTotal = cost[i]*quant[i]; 
@@if perItem@@   ShipTotal += ship[i]*quant[i]; 
@@end@@   Total += round(indTotal) * 1; 
@@description:fragment@@@@postedFields:fragment@@   whattowrite += "<td align=center>@@sign:js@@" + cartHtml(cost[i]) + "</td>"
@@shipCell:fragment@@   whattowrite += "<td align = center>"
 whattowrite += "<input name=\"t"+ j
 whattowrite += "\"  size=6 autocomplete=\"off\" value=\""+cartAttr(quant[i])+"\" onkeydown=\"if (event.key == 'Enter') { setCookie2('"+cartArg(Xname[i])+"', this.value); return false; }\">";
@@change:fragment@@@@googleItems:fragment@@   whattowrite += "</td>"
@@comment:fragment@@   whattowrite += "<td align=center>@@sign:js@@"+ round(indTotal)+ "</td>"
   whattowrite += "<td align=center>"
@@delete:fragment@@   whattowrite += "</td></tr>"
   } 
} 
 if (TotalQuant == 0) { whattowrite += "<tr><td colspan=\"@@width:jsnum@@\" align=\"center\">Your cart is empty</td></tr>"; }
 if (Total > 0) {  Total += X2; }
@@discounts:fragment@@@@if couponDropped@@if (couponDropped) WriteCookie();
@@end@@  TotalProducts = TotalQuant ;
SubTotals = Total;
@@if noSalesTax@@         var SaleTotal = 0;
@@end@@@@tax:fragment@@@@fee:fragment@@@@setShip:fragment@@var xShipTotal=0;xShipTotal=ShipTotal;@@pickUp:fragment@@if (ShipTotal > 0 && Total > 0 ) {   whattowrite += "<tr class=\"COShippingLine\"><td colspan=\"@@span:jsnum@@\"> &nbsp; </td>"
   whattowrite += "<td>@@shipCaption:js@@"
 whattowrite += "<input name=\"stotal\""
 whattowrite += "  type=hidden value=\""+xShipTotal+"\"></td>";
   whattowrite += "<td align = center>@@dollars:js@@"+ round(xShipTotal)+ "</td></tr>"}
if (Total > 0) {Total += xShipTotal + SaleTotal ;}
   whattowrite += "<tr class=\"COEmptyCartLine\" @@if totalColour@@ bgcolor=\"#@@colour:js@@\" @@end@@><td>"
@@emptyCart:fragment@@   whattowrite +=  "</td><td colspan=\"@@totalSpan:jsnum@@\"> &nbsp; </td>"
   whattowrite += "<td>@@totalCaption:js@@"
 whattowrite += "<input name=\"total\""
 whattowrite += "  type=hidden value=\""+round(Total)+"\"></td>";
   whattowrite +=  "<td align = center>@@dollars:js@@"+ round(Total)+ "</td></tr>"
@@postedTotals:fragment@@  document.write(whattowrite); 
@@googleButton:fragment@@   }


