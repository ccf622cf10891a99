<%
' Asked by the shop's pages while the cart holds keys it sent: what became
' of those orders. Only the keys the cart's own cookies name are looked up
' (128 random bits each: nobody holds another cart's key), and nothing is
' written but the cart's cookies: a placed order's lines leave the cart, as
' its thank-you page takes them, and a key the shop holds no order of
' (refused, never sent, or forgotten after its months) is forgotten by the
' cart too. A key whose order is being placed stays. One placed order a
' request: the page that asked shows the cart again and asks once more.
Dim order_check, order_key, status_key, status_state, status_kept, status_count, status_lines, status_note
Response.CodePage = 65001
Response.Charset = "utf-8"
Set order_check = New RegExp
@@records:fragment@@@@orderKey:fragment@@@@cartRest:fragment@@order_key = ""
status_kept = ""
status_count = 0
status_lines = ""
For Each status_key In Split(order_key_sent_list(Request.Cookies("@@cookieName:vb@@" & "KeyWas")), " ")
  If status_key <> "" Then
    status_count = status_count + 1
    order_key_lines = ""
    status_state = order_key_state(status_key)
    If status_state = "placed" And order_key = "" Then
      order_key = status_key
      status_lines = order_key_lines
    End If
    If status_state <> "" Then status_kept = status_kept & "." & status_key
  End If
Next
status_note = ""
If order_key <> "" Then
  status_note = "Your order was placed: its lines were taken out of your cart."
  If CStr(Request.Cookies("@@cookieName:vb@@" & "Key")) = order_key Then
    order_cart_empty order_key
  Else
    order_key_lines = status_lines
    If Not order_cart_keep_rest() Then
      ' None of its lines are in the cart: the cart only forgets its key.
      status_note = ""
      status_kept = Replace(status_kept & ".", "." & order_key & ".", ".")
      status_kept = Left(status_kept, Len(status_kept) - 1)
      status_count = -1
    End If
  End If
End If
If status_note = "" And UBound(Split(Mid(status_kept, 2), ".")) + 1 <> status_count Then
  If status_kept = "" Then
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyWas=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyAsk=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Else
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyWas=" & Mid(status_kept, 2) & "; max-age=604800; path=@@cookiePath:vb@@"
  End If
End If
Response.ContentType = "application/json"
Response.AddHeader "Cache-Control", "no-store"
Response.Write "{""note"":""" & status_note & """}" & vbLf
%>
