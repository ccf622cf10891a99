DiscountAmt = DiscountAmt * 1;
if (!(DiscountAmt > 0)) {DiscountAmt = 0;}
if (DiscountAmt > Total) {DiscountAmt = Total;}
DiscountAmt = round(DiscountAmt) * 1;
