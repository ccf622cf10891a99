 whattowrite += "<input name=\"d["+ i + "]\"  type=hidden value=\""+cartAttr(sdesc[i])+"\">";
 whattowrite += "<input name=\"n["+ i + "]\"  type=hidden value=\""+cartAttr(Xname[i])+"\">";
 whattowrite += "<input name=\"c["+ i + "]\"  type=hidden value=\""+cartAttr(cost[i])+"\">";
 whattowrite += "<input name=\"s["+ i + "]\"  type=hidden value=\""+cartAttr(ship[i])+"\">";
 whattowrite += "<input name=\"q["+ i + "]\"  type=hidden value=\""+cartAttr(quant[i])+"\">";
