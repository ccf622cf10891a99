   whattowrite += "<td align=@@align:js@@ >@@dollars:js@@" + round(indTotal) + "</td></tr>";
   whattowritepp += "<input type=\"hidden\" name=\"item_name_" + k + "\" value='" + cartAttr(sdesc[i]) + "'>";
   whattowritepp += "<input type=\"hidden\" name=\"item_number_" + k + "\" value='" + cartAttr(String(Xname[i]).split("|")[0]) + "'>";
   whattowritepp += "<input type=\"hidden\" name=\"amount_" + k + "\" value=\"" + cartAttr(cost[i]) + "\">";
   whattowritepp += "<input type=\"hidden\" name=\"quantity_" + k + "\" value=\"" + cartAttr(quant[i]) + "\">";
