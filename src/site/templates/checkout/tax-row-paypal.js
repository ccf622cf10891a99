whattowrite += "<input name=\"tax_cart\""
whattowrite += "  type=hidden value=\""+round(SaleTotal)+"\">";
