whattowrite += "<td align = center>- @@dollars:js@@"+ round(DiscountAmt)+ "</td></tr>"}
Total = Total - DiscountAmt;


