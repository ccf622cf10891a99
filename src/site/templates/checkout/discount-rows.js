if (DiscountAmt > 0) {whattowrite += "<tr><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@caption:js@@</td>";
whattowrite += "<td align = center>@@dollars:js@@"+ round(Total)+ "</td></tr>"
whattowrite += "<tr><td colspan=\"@@span:jsnum@@\"> \&nbsp;</td>"
whattowrite += "<td>@@label:js@@"
