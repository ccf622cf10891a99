whattowrite += "<input name=\"handling_1\""
whattowrite += "  type=hidden value=\""+round(X2)+"\">";
