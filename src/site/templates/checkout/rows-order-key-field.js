 whattowrite += "<input name=\"order_key\" type=hidden value=\"" + cartKey(false, false) + "\">";
