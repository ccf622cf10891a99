<%
' What the shop sells and how an order is counted, written at each publish for the
' order script, which loads it. Served alone it prints nothing.
Sub price_book_fill(book, items, methods)
items("1") = Array("Green tea.jpg 100 g", 6.50, 1.20)
book("rules:cat0") = Array("752af55a3216d6de")
price_book_rules book, methods, "752af55a3216d6de"
End Sub

' The money rules under the name an order form posts: each category's order
' forms name the rules their figures were made with.
Sub price_book_rules(book, methods, name)
If name = "752af55a3216d6de" Then
book("shippingMode") = "none"
book("perItem") = False
book("default") = 0
book("bounds") = Array()
book("fee") = 0.75
book("taxOn") = True
book("taxRate") = 7
book("taxRegions") = Array()
book("discountMode") = "none"
book("discountSteps") = Array()
book("couponsOn") = True
book("couponsBesideSite") = True
book("couponsPath") = "coupon.txt"
End If
End Sub
%>
