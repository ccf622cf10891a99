whattowrite += "<input name=\"shiptotal\""
whattowrite += "  type=hidden value=\""+round(ShipTotal)+"\"></td>";
whattowrite += "<td align=@@align:js@@ >@@dollars:js@@"+round(ShipTotal)+"</td></tr>"}
if (Total > 0) {Total += ShipTotal+ SaleTotal ;}
