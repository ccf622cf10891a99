whattowrite += "<input name=\"handling_cart\""
whattowrite += "  type=hidden value=\""+round(ShipTotal)+"\">";
