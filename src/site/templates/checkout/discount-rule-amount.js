 if (@@tested:html@@ > @@start:jsnum@@) { DiscountAmt = @@amount:jsnum@@;}
