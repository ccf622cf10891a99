<%
' What the shop sells and how an order is counted, written at each publish for the
' order script, which loads it. Served alone it prints nothing.
Sub price_book_fill(book, items, methods)
@@items:fragment@@@@was:fragment@@book("shippingMode") = @@shippingMode:fragment@@
book("perItem") = @@perItem:fragment@@
book("default") = @@defaultCost:jsnum@@
book("bounds") = Array(@@bounds:fragment@@)
@@methods:fragment@@book("fee") = @@fee:fragment@@
book("taxOn") = @@taxOn:fragment@@
book("taxRate") = @@taxRate:jsnum@@
book("taxRegions") = @@taxRegions:fragment@@
book("discountMode") = @@discountMode:fragment@@
book("discountSteps") = Array(@@steps:fragment@@)
book("couponsOn") = @@couponsOn:fragment@@
book("couponsBesideSite") = @@besideSite:fragment@@
book("couponsPath") = @@couponPath:fragment@@
End Sub
%>
