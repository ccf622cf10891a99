         var SaleTotal = 0;
