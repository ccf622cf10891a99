if (X2 > 0) {   whattowrite += "<tr class=\"COProcessfeeLine\"><td colspan=\"@@span:jsnum@@\"> &nbsp; </td>"
   whattowrite += "<td>@@caption:js@@"
 whattowrite += "<input name=\"pftotal\""
 whattowrite += "  type=hidden value=\""+round(X2)+"\"></td>";
   whattowrite += "<td align = center>@@dollars:js@@"+ round(X2)+ "</td></tr>"}
