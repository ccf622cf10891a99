         var SaleTotal =Total * (@@rate:jsnum@@/100);
