         var SaleTotal =Total * (@@rate:jsnum@@/100);
 SaleTotal = SaleTotal * 1;
