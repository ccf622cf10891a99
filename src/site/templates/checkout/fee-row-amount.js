whattowrite += "<input name=\"pftotal\""
whattowrite += "  type=hidden value=\""+round(X2)+"\"></td>";
whattowrite += "<td align=@@align:js@@ >@@dollars:js@@"+round(X2)+"</td></tr>"}
