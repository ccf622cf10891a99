<%
Dim order_check, order_key, order_state, order_again, order_kept
Response.CodePage = 65001
Response.Charset = "utf-8"
Set order_check = New RegExp
@@records:fragment@@@@orderKey:fragment@@@@cartRest:fragment@@' The thank-you page of an order placed by process.asp, fetched by its key.
' An order still being placed is looked at again in a moment; an unknown one
' is not shown. Once it is placed, the cart goes, every chunk of it and its
' key, under the one cookie path, but only when the cart the browser sends
' still carries this order's key; a cart grown from it loses the order's
' lines alone. An old thank-you page or someone else's link leaves the
' shopper's cart alone.
order_key = order_key_named(CStr(Request.QueryString("order")))
order_state = ""
If order_key <> "" Then order_state = order_key_state(order_key)
If order_state = "unreadable" Then record_refuse "the record of " & order_key & " cannot be read"
If order_state = "" Then
  Response.Clear
  Response.Status = "404 Not Found"
  Response.ContentType = "text/plain"
  Response.Charset = "utf-8"
  Response.Write "This order is not known here."
  Response.End
End If
If order_state <> "placed" Then
  Response.Clear
  Response.AddHeader "Refresh", "2"
  Response.Charset = "utf-8"
  Response.Write "<!DOCTYPE html>" & vbLf & "<html lang=""en""><head><meta charset=""UTF-8""><title>Your order</title></head><body>" & vbLf
  Response.Write "<p>Your order is being placed. This page shows it in a moment.</p>" & vbLf & "</body></html>" & vbLf
  Response.End
End If
If CStr(Request.Cookies("@@cookieName:vb@@" & "Key")) = order_key Then
  order_cart_empty order_key
ElseIf InStr("." & CStr(Request.Cookies("@@cookieName:vb@@" & "KeyWas")) & ".", "." & order_key & ".") > 0 Then
  order_kept = order_cart_keep_rest()
End If
' A repeat within ten minutes of placing was most likely the shopper's own
' double click or reload, and is told so calmly.
order_again = ""
If CStr(Request.QueryString("again")) <> "" Then
  If DateDiff("s", #1/1/2000#, Now()) - order_key_at <= 600 Then
    order_again = "<p class=""OrderPlacedAgain"">Your order was received once.</p>"
  Else
    order_again = "<p class=""OrderPlacedAgain"">This order was already placed. It was not placed or charged again.</p>"
  End If
End If
%> 
@@refresh:fragment@@