 whattowrite += "<input type=button value=\"@@caption:js@@\" onClick=\"EmptyCart();\">";
