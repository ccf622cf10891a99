' An order is a POST that carries lines, at most 500 of them, each with a
' whole quantity from 1 to 9999. Anything else is answered here, before a
' mail is sent.
Dim order_check, order_refusal, order_status, order_lines, order_copy_to
Set order_check = New RegExp
order_refusal = ""
order_lines = 0
j = -1
If Request.ServerVariables("REQUEST_METHOD") <> "POST" Then
  order_status = "405 Method Not Allowed"
  order_refusal = "Orders are placed from the order form."
ElseIf Request.TotalBytes > 2097152 Then
  order_status = "413 Request Entity Too Large"
  order_refusal = "No order was placed: the order was too large."
Else
  order_check.Pattern = "^[0-9]{1,3}$"
  If order_check.Test(request.form("orderedtotal")) Then j = CInt(request.form("orderedtotal")) - 1
  If j > 499 Then j = 499
  order_check.Pattern = "^[1-9][0-9]{0,3}$"
  For i = 0 To j
    If request.form("n[" + CStr(i) + "]") <> "" Then
      If Not order_check.Test(request.form("q[" + CStr(i) + "]")) Then
        order_status = "400 Bad Request"
        order_refusal = "No order was placed: a quantity was not a whole number from 1 to 9999."
      End If
      order_lines = order_lines + 1
    End If
  Next
  If order_refusal = "" And order_lines = 0 Then
    order_status = "400 Bad Request"
    order_refusal = "No order was placed: the order held no items."
  End If
End If
If order_refusal <> "" Then
  Response.Clear
  Response.Status = order_status
  If Left(order_status, 3) = "405" Then Response.AddHeader "Allow", "POST"
  Response.ContentType = "text/plain"
  Response.Charset = "utf-8"
  Response.Write order_refusal
  Response.End
End If
