whattowrite += "<input name=\"saletotal\""
whattowrite += "  type=hidden value=\""+round(SaleTotal)+"\"></td>";
whattowrite += "<td align = @@align:js@@ >@@dollars:js@@"+round(SaleTotal)+"</td></tr>"}
 else {SaleTotal = 0;}
