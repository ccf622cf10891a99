  whattowrite += "<input name=\"X1\"  type=hidden value=\""+cartAttr(X1)+"\">";
  whattowrite += "<input name=\"X2\"  type=hidden value=\""+cartAttr(X2)+"\">";
  whattowrite += "<input name=\"X3\"  type=hidden value=\""+cartAttr(X3)+"\">";
  whattowrite += "<input name=\"X4\"  type=hidden value=\""+cartAttr(X4)+"\">";
 whattowrite += "<input name=\"orderedtotal\"  type=hidden value=\""+i+"\">";
