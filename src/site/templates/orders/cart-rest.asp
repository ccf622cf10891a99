' The cart grew from the order's own while the order was being placed (a
' line added or changed in another window): the lines the order placed
' leave it, as many of each as the order placed, so a quantity raised
' meanwhile keeps the difference; the rest stay, under a key of their own
' that the next page makes, and the cart keeps the other keys it sent. The cookie is read as the browser sent it, each field escaped as
' the cart script escapes it, and written back in the cart's chunks. A cart
' kept lives a week, told by max-age: VBScript knows no time in GMT to
' write an expiry date in.
Function order_cart_keep_rest()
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
  order_cart_keep_rest = False
  fields = Split(text, "^~^")
  If UBound(fields) < 5 Then Exit Function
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
  If Not removed Then Exit Function
  order_cart_keep_rest = True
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
End Function

' The name of the cart's chunk c; chunk 0 is the cart's own name.
Function order_chunk_name(c)
  If c > 0 Then
    order_chunk_name = "@@cookieName:vb@@" & CStr(c)
  Else
    order_chunk_name = "@@cookieName:vb@@"
  End If
End Function

' The cart as it is is the order key: every chunk of it goes, with its
' keys, under the one cookie path. An order form of this cart still open in
' another window may be sent yet: it is told the order was placed, never
' that its cart changed.
Sub order_cart_empty(key)
  Dim chunk
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "Key=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyWas=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "KeyAsk=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  For chunk = 1 To 20
    Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & CStr(chunk) & "=; expires=Thu, 01 Jan 1970 00:00:00 GMT; path=@@cookiePath:vb@@"
  Next
  Response.AddHeader "Set-Cookie", "@@cookieName:vb@@" & "Placed=" & key & "; path=@@cookiePath:vb@@"
End Sub
