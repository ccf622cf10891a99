   whattowrite += "<tr  class=\"COproductLine\"><td>" + cartAttr(Xname[i]) + "</td>"; 
   whattowrite += "<td  class=\"COproductName\">" + cartHtml(sdesc[i]); 
