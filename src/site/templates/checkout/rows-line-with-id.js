   whattowrite += "<tr  class=\"COproductLine\"><td>" + cartAttr(String(Xname[i]).split("|")[0]) + "</td>"; 
   whattowrite += "<td  class=\"COproductName\">" + cartHtml(sdesc[i]); 
