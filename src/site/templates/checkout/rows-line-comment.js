   whattowrite += "<td align = center>" + cartAttr(comments[i]);
   whattowrite += "<input name=\"f["+ i
   whattowrite += "]\"  type=hidden value=\"" + cartAttr(comments[i]) + "\"></td>";
