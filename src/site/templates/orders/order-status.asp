<%
' Asked by the shop's pages while the cart holds keys it sent: what became
' of those orders. Only the keys the cart's own cookies name are looked up
' (128 random bits each: nobody holds another cart's key), and nothing is
' written but the cart's cookies: a placed order's lines leave the cart, as
' its thank-you page takes them, and a key the shop holds no order of
' (refused, never sent, or forgotten after its months) is forgotten by the
' cart too. A key whose order is being placed stays. One placed order a
' request: the page that asked shows the cart again and asks once more.
' Posted, it is told the shopper's word on the lines of an earlier order
' (status_choose).
Dim order_check, order_key, status_key, status_state, status_kept, status_count, status_lines, status_note, status_at
Response.CodePage = 65001
Response.Charset = "utf-8"
Set order_check = New RegExp
@@records:fragment@@@@orderKey:fragment@@@@cartRest:fragment@@@@mailer:fragment@@
' The shopper's word on the lines of an earlier order of the cart, placed
' (process.asp's page of lines an earlier order holds): "take" takes them
' out of the cart, as that order's page would; "again" lets the cart order
' them again: the cart no longer names that order, and a cart that is that
' order loses its key, so the next page makes one of its own. Only a key
' the asker's cart names counts, and nothing is written but the cart's
' cookies; the merchant is told of an order whose mail may not have
' reached the shop that the shopper chose to order again. Then back to the
' cart.
Sub status_choose()
  Dim choice, cart_key, was, rest, page, target
  choice = CStr(Request.Form("choice"))
  If choice <> "again" Then choice = "take"
  order_key = order_key_named(CStr(Request.Form(choice)))
  cart_key = order_key_named(CStr(Request.Cookies("@@cookieName:vb@@" & "Key")))
  was = order_key_sent_list(Request.Cookies("@@cookieName:vb@@" & "KeyWas"))
  If order_key <> "" And (order_key = cart_key Or InStr(" " & was & " ", " " & order_key & " ") > 0) Then
    order_key_lines = ""
    If order_key_state(order_key) = "placed" Then
      rest = Trim(Replace(" " & was & " ", " " & order_key & " ", " "))
      If choice = "again" Then
        If order_key = cart_key Then Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "Key=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
        status_keep_sent rest
        If order_key_unsure(order_key) Then status_tell_again order_key
      ElseIf order_key = cart_key Then
        order_cart_empty order_key
      ElseIf Not order_cart_keep_rest() Then
        status_keep_sent rest
      End If
    End If
  End If
  target = "./"
  For Each page In Array("viewcart.php", "viewcart.html", "viewcart.htm")
    If target = "./" Then
      If order_fso.FileExists(Server.MapPath(".") & "\" & page) Then target = page
    End If
  Next
  Response.Clear
  Response.Status = "303 See Other"
  Response.AddHeader "Cache-Control", "no-store"
  Response.AddHeader "Location", target
  Response.End
End Sub

' The cart's list of the keys it sent (parted by spaces), written back; a
' cart that sent none unsettled forgets where to ask.
Sub status_keep_sent(listed)
  If listed = "" Then
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyWas=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyAsk=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Else
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyWas=" & Replace(listed, " ", ".") & "; max-age=604800; path=@@cookiePath:vb@@"
  End If
End Sub

' The merchant told that the shopper ordered again the lines of an order
' kept though its mail may not have reached the shop: if it did, the
' shopper would receive, and pay for, them twice. The earlier order's text
' goes with it, from the unsent records; where no mail goes, the log says
' so.
Sub status_tell_again(key)
  Dim mailer, kept, body
  kept = record_read(records_root() & "\unsent\" & key & ".asp")
  If IsNull(kept) Then kept = ""
  body = "The shopper of an order whose mail may not have reached you chose to order its lines again." & vbCrLf & _
    "If that first order reached you as well, please fill it once only and refund the other." & vbCrLf & vbCrLf & _
    "Order key= " & key & vbCrLf & "Placed= " & order_key_when() & vbCrLf & vbCrLf & Unescape(kept)
  Set mailer = order_mailer()
  If mailer Is Nothing Then
    order_log "order mail: no mail object to tell the merchant"
  ElseIf Not order_send(mailer, "@@from:vb@@", "@@to:vb@@", "Ordered again: an earlier order may have reached you", body) Then
    order_log "order mail: the merchant could not be told"
  End If
End Sub

If Request.ServerVariables("REQUEST_METHOD") = "POST" Then status_choose
order_key = ""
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
      status_at = order_key_at
    End If
    If status_state <> "" Then status_kept = status_kept & "." & status_key
  End If
Next
status_note = ""
If order_key <> "" Then
  ' Named by when it was placed: these records keep no order number.
  order_key_at = status_at
  status_note = "Your order of " & order_key_when() & " was placed: its lines were taken out of your cart."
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
