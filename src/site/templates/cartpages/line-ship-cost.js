   whattowrite += "<td align=center>@@sign:js@@" + cartHtml(ship[i]) + "</td>"
