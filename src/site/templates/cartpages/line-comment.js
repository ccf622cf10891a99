   whattowrite += "<td align=center>"+ cartHtml(comments[i])+ "</td>"
