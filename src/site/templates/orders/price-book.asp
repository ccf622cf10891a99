<%
' What the shop sells and how an order is counted, written at each publish for the
' order script, which loads it. Served alone it prints nothing.
Sub price_book_fill(book, items, methods)
@@items:fragment@@@@was:fragment@@@@categories:fragment@@price_book_rules book, methods, @@default:fragment@@
End Sub

' The money rules under the name an order form posts: each category's order
' forms name the rules their figures were made with.
Sub price_book_rules(book, methods, name)
@@rules:fragment@@End Sub
%>
