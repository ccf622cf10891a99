whattowrite += "<input name=\"@@name:js@@\""
whattowrite += "  type=hidden value=\""+round(@@total:html@@)+"\">";
