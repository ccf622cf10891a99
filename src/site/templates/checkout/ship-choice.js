whattowrite += "<input name=\"ship_type_name\""
whattowrite += "  type=hidden value=\""+cartAttr(X4)+"\">";
