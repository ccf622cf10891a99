 whattowrite += "<input name=\"rules\" type=hidden value=\"@@rules:js@@\">";
