whattowrite += "<tr><td colspan=\"@@width:jsnum@@\"> <BR>@@note:js@@<BR></td>"
whattowrite += "</tr>"
