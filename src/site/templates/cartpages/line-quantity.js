   whattowrite += "<td align = center>"
 whattowrite += "<input name=\"t"+ j
 whattowrite += "\"  size=6 value=\""+cartAttr(quant[i])+"\" onkeydown=\"if (event.key == 'Enter') { setCookie2('"+cartArg(Xname[i])+"', this.value); return false; }\">";
