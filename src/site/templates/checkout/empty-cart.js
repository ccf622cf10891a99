 if (TotalQuant == 0) {
  document.write("<tr class=\"COCartEmpty\"><td colspan=\"@@span:jsnum@@\" align=\"center\">Your cart is empty</td></tr>"
   + "<style>#form77 tr:not(.COCartEmpty):not(.COTableBottomRow) { display: none; } #form77 [name=\"Submit Order\"], #form77 input[type=image] { display: none; }</style>");
  return; }
