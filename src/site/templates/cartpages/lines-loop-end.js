   whattowrite += "</td></tr>"
   } 
} 
 if (TotalQuant == 0) { whattowrite += "<tr><td colspan=\"@@width:jsnum@@\" align=\"center\">Your cart is empty</td></tr>"; }
 if (Total > 0) {  Total += X2; }
