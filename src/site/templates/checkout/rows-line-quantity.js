   whattowrite += "<td align = center>" + cartAttr(quant[i]);
   whattowrite += "<input name=\"q["+ i
   whattowrite += "]\"  type=hidden value=\"" + cartAttr(quant[i]) + "\"></td>";
