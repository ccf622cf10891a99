whattowrite += "<tr  class=\"COSalesLine\"><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@caption:js@@"
