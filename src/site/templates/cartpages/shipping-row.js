   whattowrite += "<tr class=\"COShippingLine\"><td colspan=\"@@span:jsnum@@\"> &nbsp; </td>"
   whattowrite += "<td>@@caption:js@@"
 whattowrite += "<input name=\"stotal\""
 whattowrite += "  type=hidden value=\""+xShipTotal+"\"></td>";
   whattowrite += "<td align = center>@@dollars:js@@"+ round(xShipTotal)+ "</td></tr>"}
