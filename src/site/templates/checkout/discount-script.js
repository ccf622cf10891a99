
DiscountAmt =0;
@@rules:fragment@@@@note:fragment@@@@coupon:fragment@@DiscountAmt = DiscountAmt * 1;
if (!(DiscountAmt > 0)) {DiscountAmt = 0;}
if (DiscountAmt > Total) {DiscountAmt = Total;}
DiscountAmt = round(DiscountAmt) * 1;
if (DiscountAmt > 0) {whattowrite += "<tr><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@caption:js@@</td>";
whattowrite += "<td align = center>@@dollars:js@@"+ round(Total)+ "</td></tr>"
whattowrite += "<tr><td colspan=\"@@span:jsnum@@\"> \&nbsp;</td>"
whattowrite += "<td>@@label:js@@"
@@couponField:fragment@@@@payPalField:fragment@@whattowrite += "<input name=\"pdiscount\""
whattowrite += "  type=hidden value=\""+DiscountAmt+"\"></td>";
whattowrite += "<td align =@@gap:html@@@@align:js@@>- @@dollars:js@@"+ round(DiscountAmt)+ "</td></tr>"}
Total = Total - DiscountAmt;


