whattowrite += "<tr  class=\"COProcessfeeLine\"><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@caption:js@@"
