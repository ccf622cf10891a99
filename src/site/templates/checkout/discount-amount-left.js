whattowrite += "<td align =left>- @@dollars:js@@"+ round(DiscountAmt)+ "</td></tr>"}
Total = Total - DiscountAmt;


