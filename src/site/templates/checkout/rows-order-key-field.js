 whattowrite += "<input name=\"order_key\" type=hidden value=\"" + cartKey(false, false) + "\">";
 whattowrite += "<input name=\"order_key_was\" type=hidden value=\"" + cartKeysWas() + "\">";
 whattowrite += "<input name=\"order_key_made\" type=hidden value=\"" + cartKeyMade() + "\">";
