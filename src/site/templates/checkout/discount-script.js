
DiscountAmt =0;
@@rules:fragment@@@@note:fragment@@DiscountAmt = DiscountAmt * 1;
if (!(DiscountAmt > 0)) {DiscountAmt = 0;}
@@coupon:fragment@@DiscountAmt = round(DiscountAmt) * 1;
if (DiscountAmt > round(Total) * 1) {DiscountAmt = round(Total) * 1;}
if (DiscountAmt > 0) {whattowrite += "<tr><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@caption:js@@</td>";
whattowrite += "<td align = center>@@dollars:js@@"+ round(Total)+ "</td></tr>"
whattowrite += "<tr><td colspan=\"@@span:jsnum@@\"> \&nbsp;</td>"
whattowrite += "<td>@@label:js@@"
@@couponField:fragment@@@@payPalField:fragment@@whattowrite += "<input name=\"pdiscount\""
whattowrite += "  type=hidden value=\""+DiscountAmt+"\"></td>";
whattowrite += "<td align =@@gap:html@@@@align:js@@>- @@dollars:js@@"+ round(DiscountAmt)+ "</td></tr>"}
if (DiscountAmt > 0) {Total = round(Total) - DiscountAmt;}


