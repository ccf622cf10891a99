   whattowrite += "<tr class=\"COEmptyCartLine\"  bgcolor=\"#@@colour:js@@\" ><td>"
