   whattowrite += "<tr   class=\"COproductLine\"><td>" + cartHtml(String(Xname[i]).split("|")[0]) + "</td>"
   whattowrite += "<td>" + cartHtml(sdesc[i]) + "</td>"
