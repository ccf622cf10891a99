
DiscountAmt =0;
