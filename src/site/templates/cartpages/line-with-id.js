   whattowrite += "<tr   class=\"COproductLine\"><td>" + cartHtml(Xname[i]) + "</td>"
   whattowrite += "<td>" + cartHtml(sdesc[i]) + "</td>"
