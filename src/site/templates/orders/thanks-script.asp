<%
Dim order_check, order_key, order_state, order_chunk, order_again
Response.CodePage = 65001
Response.Charset = "utf-8"
Set order_check = New RegExp
@@records:fragment@@@@orderKey:fragment@@' The cart grew from the order's own while the order was being placed (a
' line added or changed in another window): the lines the order placed
' leave it, as many of each as the order placed, so a quantity raised
' meanwhile keeps the difference; the rest stay, under a key of their own
' that the next page makes, and the cart keeps the other keys it sent. The cookie is read as the browser sent it, each field escaped as
' the cart script escapes it, and written back in the cart's chunks. A cart
' kept lives a week, told by max-age: VBScript knows no time in GMT to
' write an expiry date in.
Sub order_cart_keep_rest()
  Dim sent(20), had(20), piece, cut, c, text, fields, placed, due, header, kept, kept_count, at, k, line, item, has, taken, removed, chunks, chunk_count, chunk, was, others
  For Each piece In Split(CStr(Request.ServerVariables("HTTP_COOKIE")), ";")
    piece = Trim(piece)
    cut = InStr(piece, "=")
    If cut > 0 Then
      For c = 0 To 20
        If Left(piece, cut - 1) = order_chunk_name(c) Then
          sent(c) = Mid(piece, cut + 1)
          had(c) = True
        End If
      Next
    End If
  Next
  text = ""
  For c = 0 To 20
    If had(c) <> True Then Exit For
    text = text & sent(c)
  Next
  fields = Split(text, "^~^")
  If UBound(fields) < 5 Then Exit Sub
  placed = Split(order_key_lines, " ")
  ReDim due(UBound(placed) + 1)
  For k = 0 To UBound(placed) - 1 Step 2
    due(k) = CDbl(placed(k + 1))
  Next
  header = fields(0) & "^~^" & fields(1) & "^~^" & fields(2) & "^~^" & fields(3) & "^~^" & fields(4) & "^~^"
  ReDim kept(UBound(fields))
  kept_count = 0
  removed = False
  at = 5
  Do While at + @@fieldsPerLine:jsnum@@ - 1 <= UBound(fields)
    line = ""
    For k = 0 To @@fieldsPerLine:jsnum@@ - 1
      line = line & fields(at + k) & "^~^"
    Next
    item = Unescape(Unescape(fields(at)))
    has = 0
    order_check.Pattern = "^[0-9]{1,4}$"
    If order_check.Test(Unescape(Unescape(fields(at + 4)))) Then has = CDbl(Unescape(Unescape(fields(at + 4))))
    taken = False
    For k = 0 To UBound(placed) - 1 Step 2
      If has > 0 And due(k) > 0 And Unescape(placed(k)) = item Then
        removed = True
        If has <= due(k) Then
          due(k) = due(k) - has
          has = 0
          taken = True
        Else
          has = has - due(k)
          due(k) = 0
          fields(at + 4) = CStr(has)
          line = ""
          For c = 0 To @@fieldsPerLine:jsnum@@ - 1
            line = line & fields(at + c) & "^~^"
          Next
        End If
      End If
    Next
    If Not taken Then
      kept(kept_count) = line
      kept_count = kept_count + 1
    End If
    at = at + @@fieldsPerLine:jsnum@@
  Loop
  If Not removed Then Exit Sub
  ReDim chunks(kept_count + 1)
  chunk_count = 0
  chunk = header
  For k = 0 To kept_count - 1
    If Len(order_chunk_name(chunk_count)) + Len(chunk) + Len(kept(k)) > 3800 And Not (chunk_count = 0 And chunk = header) And chunk <> "" Then
      chunks(chunk_count) = chunk
      chunk_count = chunk_count + 1
      chunk = ""
    End If
    chunk = chunk & kept(k)
  Next
  chunks(chunk_count) = chunk
  chunk_count = chunk_count + 1
  For c = 0 To 20
    If kept_count > 0 And c < chunk_count Then
      Response.AddHeader "Set-Cookie", order_chunk_name(c) & "=" & chunks(c) & "; max-age=604800; path=@@cookiePath:vb@@"
    ElseIf had(c) = True Then
      Response.AddHeader "Set-Cookie", order_chunk_name(c) & "=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
    End If
  Next
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "Key=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  others = ""
  If kept_count > 0 Then
    For Each was In Split(order_key_sent_list(Request.Cookies("@@cookieName:vb@@" & "KeyWas")), " ")
      If was <> "" And was <> order_key Then others = others & "." & was
    Next
  End If
  If others = "" Then
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyWas=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Else
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyWas=" & Mid(others, 2) & "; max-age=604800; path=@@cookiePath:vb@@"
  End If
End Sub

' The name of the cart's chunk c; chunk 0 is the cart's own name.
Function order_chunk_name(c)
  If c > 0 Then
    order_chunk_name = "@@cookieName:vb@@" & CStr(c)
  Else
    order_chunk_name = "@@cookieName:vb@@"
  End If
End Function

' The thank-you page of an order placed by process.asp, fetched by its key.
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
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "Key=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyWas=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  For order_chunk = 1 To 20
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & CStr(order_chunk) & "=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Next
  ' An order form of this cart still open in another window may be sent
  ' yet: it is told the order was placed, never that its cart changed.
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "Placed=" & order_key & "; path=@@cookiePath:vb@@"
ElseIf InStr("." & CStr(Request.Cookies("@@cookieName:vb@@" & "KeyWas")) & ".", "." & order_key & ".") > 0 Then
  order_cart_keep_rest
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