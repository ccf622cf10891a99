         var SaleTotal =Total * (@@rate:jsnum@@/100);
 SaleTotal = SaleTotal * 1;
@@condition:fragment@@   whattowrite += "<tr class=\"COSalesLine\"><td colspan=\"@@span:jsnum@@\"> &nbsp; </td>"
   whattowrite += "<td>@@caption:js@@"
 whattowrite += "<input name=\"saletotal\""
 whattowrite += "  type=hidden value=\""+SaleTotal+"\"></td>";
   whattowrite += "<td align = center>@@dollars:js@@"+ round(SaleTotal)+ "</td></tr>"}
 else {SaleTotal = 0;}
