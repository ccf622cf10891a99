whattowrite += "<tr   class=\"COShippingLine\"><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@caption:js@@"
