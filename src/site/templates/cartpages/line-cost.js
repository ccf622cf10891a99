   whattowrite += "<td align=center>@@sign:js@@" + cartHtml(cost[i]) + "</td>"
