if (@@test:fragment@@) {@@lineEnd:html@@whattowrite += "<tr  class=\"COSalesLine\"><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@caption:js@@"
@@payPal:fragment@@whattowrite += "<input name=\"saletotal\""
whattowrite += "  type=hidden value=\""+round(SaleTotal)+"\"></td>";
whattowrite += "<td align = @@align:js@@ >@@dollars:js@@"+round(SaleTotal)+"</td></tr>"}
 else {SaleTotal = 0;}
