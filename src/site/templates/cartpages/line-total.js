   whattowrite += "<td align=center>@@sign:js@@"+ round(indTotal)+ "</td>"
   whattowrite += "<td align=center>"
