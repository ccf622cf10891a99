   whattowrite += "<td align = center>@@dollars:js@@" + cartAttr(ship[i]);
   whattowrite += "<input name=\"s["+ i
   whattowrite += "]\"  type=hidden value=\"" + cartAttr(ship[i]) + "\"></td>";
