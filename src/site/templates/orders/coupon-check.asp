<%
' The coupon check of an ASP shop, which the cart pages' coupon box asks:
' the coupon list's line for the code asked, as plain text, or "invalid"
' for a missing value, an unknown code and a missing or empty list; never
' what it was sent. The list is read where the price book reads it. After
' ten unknown codes from one cart in an hour (or a flood from its address)
' the answer is "busy" for that hour, so a good code is never called wrong.
Response.CodePage = 65001
Response.Charset = "utf-8"
Response.ContentType = "text/plain"
Dim coupon_answer, coupon_asked, coupon_counted
@@records:fragment@@@@visitorLimit:fragment@@
' The list's line that holds the code (compared as exact text), trimmed as
' PHP's trim() trims, or "invalid".
Function coupon_line(code)
  Dim path, file, stream, text, re, row, fields, started, done
  coupon_line = "invalid"
  If code = "" Then Exit Function
  path = "@@path:vb@@"
  Set re = New RegExp
  re.Pattern = "^([\\/]|[A-Za-z]:[\\/])"
  If @@besideSite:fragment@@ Then
    file = order_fso.GetParentFolderName(Server.MapPath(".")) & "\App_Data\coupon.txt"
  ElseIf re.Test(path) Then
    file = path
  Else
    file = Server.MapPath(".") & "\" & path
  End If
  ' A list that is there but held by another script's read (where the
  ' server's stream opens a file for itself alone) is read again until it
  ' is free, for a few seconds, as the records are.
  text = ""
  started = Timer()
  On Error Resume Next
  Do
    Err.Clear
    Set stream = Server.CreateObject("ADODB.Stream")
    stream.Type = 2
    stream.Charset = "utf-8"
    stream.Open
    stream.LoadFromFile file
    done = (Err.Number = 0)
    If done Then text = stream.ReadText(-1)
    stream.Close
    If done Then Exit Do
    Err.Clear
  Loop While order_fso.FileExists(file) And record_waiting(started)
  Err.Clear
  On Error GoTo 0
  re.Pattern = "[\r\n]+"
  re.Global = True
  text = re.Replace(text, vbLf)
  re.Pattern = "^[ \t\n\r\x00\x0B]+|[ \t\n\r\x00\x0B]+$"
  For Each row In Split(text, vbLf)
    row = re.Replace(row, "")
    If row <> "" Then
      fields = Split(row, ",")
      If fields(0) = code Then
        coupon_line = row
        Exit Function
      End If
    End If
  Next
End Function

Set coupon_asked = Request.QueryString("value")
If coupon_asked.Count <> 1 Then
  coupon_answer = "invalid"
Else
  ' An unknown code is counted and answered in one step under the cart's and
  ' the address's locks, so guesses at once get no more answers than one
  ' after another; a known code only asks. The cart is the one the cart page
  ' names by its order key.
  coupon_answer = coupon_line(CStr(coupon_asked))
  coupon_counted = (coupon_answer = "invalid")
  If coupon_tries_state(CStr(Request.QueryString("cart")), coupon_counted, True) <> "" Then coupon_answer = "busy"
End If
Response.Write coupon_answer
%>
