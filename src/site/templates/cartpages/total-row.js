   whattowrite +=  "</td><td colspan=\"@@span:jsnum@@\"> &nbsp; </td>"
   whattowrite += "<td>@@caption:js@@"
 whattowrite += "<input name=\"total\""
 whattowrite += "  type=hidden value=\""+round(Total)+"\"></td>";
   whattowrite +=  "<td align = center>@@dollars:js@@"+ round(Total)+ "</td></tr>"
