whattowrite += "<input name=\"coupon\" type=hidden value=\""+encodeURIComponent(X31[0])+"\">";
