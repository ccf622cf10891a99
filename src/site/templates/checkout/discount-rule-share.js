 if (@@tested:html@@ > @@start:jsnum@@) { DiscountAmt = Total * @@share:jsnum@@;}
