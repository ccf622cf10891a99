whattowrite += "<input name=\"discount_amount_cart\" type=hidden value=\""+round(DiscountAmt)+"\">";
