 whattowrite += "<input name=\"f["+ i + "]\"  type=hidden value=\""+cartAttr(comments[i])+"\">";
