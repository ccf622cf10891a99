whattowrite += "<input name=\"pdiscount\""
whattowrite += "  type=hidden value=\""+DiscountAmt+"\"></td>";
