   whattowrite += "<input name=\"d["+ i
   whattowrite += "]\"  type=hidden value='" + cartAttr(sdesc[i]) + "'>";
   whattowrite += "<input name=\"n["+ i
   whattowrite += "]\"  type=hidden value='" + cartAttr(Xname[i]) + "'></td>";
   whattowrite += "<td align = center>@@dollars:js@@" + cartAttr(cost[i]);
   whattowrite += "<input name=\"c["+ i
   whattowrite += "]\"  type=hidden value=\"" + cartAttr(cost[i]) + "\"></td>";
