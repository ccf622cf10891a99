   whattowrite += "<tr  class=\"COproductLine\">"; 
   whattowrite += "<td colspan=\"2\"  class=\"COproductName\">" + cartHtml(sdesc[i]); 
