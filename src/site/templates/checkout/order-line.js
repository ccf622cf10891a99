@@name:fragment@@   whattowrite += "<input name=\"d["+ i
   whattowrite += "]\"  type=hidden value='" + cartAttr(sdesc[i]) + "'>";
   whattowrite += "<input name=\"n["+ i
   whattowrite += "]\"  type=hidden value='" + cartAttr(Xname[i]) + "'></td>";
   whattowrite += "<td align = center>@@dollars:js@@" + cartAttr(cost[i]);
   whattowrite += "<input name=\"c["+ i
   whattowrite += "]\"  type=hidden value=\"" + cartAttr(cost[i]) + "\"></td>";
@@shipping:fragment@@   whattowrite += "<td align = center>" + cartAttr(quant[i]);
   whattowrite += "<input name=\"q["+ i
   whattowrite += "]\"  type=hidden value=\"" + cartAttr(quant[i]) + "\"></td>";
@@comment:fragment@@   whattowrite += "<td align=@@align:js@@ >@@dollars:js@@" + round(indTotal) + "</td></tr>";
   whattowritepp += "<input type=\"hidden\" name=\"item_name_" + k + "\" value='" + cartAttr(sdesc[i]) + "'>";
   whattowritepp += "<input type=\"hidden\" name=\"item_number_" + k + "\" value='" + cartAttr(String(Xname[i]).split("|")[0]) + "'>";
   whattowritepp += "<input type=\"hidden\" name=\"amount_" + k + "\" value=\"" + cartAttr(cost[i]) + "\">";
   whattowritepp += "<input type=\"hidden\" name=\"quantity_" + k + "\" value=\"" + cartAttr(quant[i]) + "\">";
@@payPalComment:fragment@@