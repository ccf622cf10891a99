' The order form's key is claimed before a line is mailed: a form without
' one places nothing, and a key already claimed or placed leads to that
' order instead of placing it again.
Dim order_key
order_key = order_key_named(CStr(request.form("order_key")))
If order_key = "" Then
  Response.Clear
  Response.Status = "400 Bad Request"
  Response.ContentType = "text/plain"
  Response.Charset = "utf-8"
  Response.Write "No order was placed: the order form was not complete. Please place the order from the order form."
  Response.End
End If
If order_key_book(order_key, "claimed") <> "" Then order_key_redirect order_key, True
