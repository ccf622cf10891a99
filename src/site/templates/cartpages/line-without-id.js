   whattowrite += "<tr><td colspan=\"2\">" + cartHtml(sdesc[i]) + "</td>"
