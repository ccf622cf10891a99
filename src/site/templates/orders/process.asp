<%
Dim Mailer
Dim my_subject , my_body
Dim i , j 
' The form is read, and the pages are written, in the UTF-8 the order form
' posts.
Response.CodePage = 65001
Response.Charset = "utf-8"

' An order is a POST that carries lines, at most 500 of them, each with a
' whole quantity from 1 to 9999. Anything else is answered here, before a
' mail is sent.
Dim order_check, order_refusal, order_status, order_lines, order_copy_to, order_copy_body, order_copy_limit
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
  If Left(order_status, 3) = "405" Then Response.AddHeader "Allow", "POST"
  plain_refusal order_status, order_refusal
End If
@@cardsMasked:fragment@@@@mailer:fragment@@' Without a way to mail the order, nothing is claimed, counted or mailed.
Set Mailer = order_mailer()
If Mailer Is Nothing Then
  plain_refusal "503 Service Unavailable", "No order was placed: this server has no way to send the order to the shop by mail. Please try again later or contact the shop."
End If
@@records:fragment@@@@priceCheck:fragment@@@@orderKey:fragment@@' A form without its key places nothing.
Dim order_key, order_placed_lines, order_unsent
order_copy_to = ""
order_placed_lines = ""
order_key = order_key_named(CStr(request.form("order_key")))
If order_key = "" Then
  plain_refusal "400 Bad Request", "No order was placed: the order form was not complete. Please place the order from the order form."
End If
my_body = order_masked_note
@@comments:fragment@@my_body = my_body +"****************************************************************"+ Chr(13) + Chr(10)
my_body = my_body + "The Order is as follows (the number shown is the quantity ordered)"+ Chr(13) + Chr(10)
my_body = my_body + "****************************************************************"+ Chr(13) + Chr(10)
for i = 0 to j
if (request.form("n["+CStr(i)+"]") <> "") then 
  my_body =my_body + request.form("n["+CStr(i)+"]")+" " +order_d(i)+ " @ cost " + order_c(i)
  my_body =my_body + " with "+ order_q(i) +" ordered"@@comment:fragment@@+ Chr(13) +Chr(10)
  order_placed_lines = order_placed_lines & " " & Escape(request.form("n["+CStr(i)+"]")) & " " & order_q(i)
end if
next
my_body = my_body +"****************************************************************"+ Chr(13) + Chr(10)
my_body = my_body + "Shipping Total       = " + order_shiptotal+ Chr(13) + Chr(10)
If order_ship_type <> "" Then my_body = my_body + "Shipping Method      = " + order_ship_type + Chr(13) + Chr(10)
@@amounts:fragment@@my_body = my_body + order_mail_lines
my_body = my_body +"Order Total             = " + order_total+ Chr(13) + Chr(10)
@@shipping:fragment@@@@billing:fragment@@my_body = my_body +"****************************************************************"+ Chr(13) + Chr(10)
my_body = my_body + "This Order was created using Merxly Professional"+ Chr(13) + Chr(10)
my_body = my_body +"****************************************************************"+ Chr(13) + Chr(10)

my_subject="@@subject:vb@@"

' The answer to a post whose lines (order_key_held) an earlier order of
' its cart holds, being placed or placed (state): nothing of it is mailed;
' the shopper reads which lines of the cart that order holds, as the cart
' has them, and what the cart holds. An order being placed takes its lines
' out of the cart with its own page. For one placed, or one kept though
' its mail may not have reached the shop, nothing is mailed without the
' shopper's word: the page names the order by when it was placed and
' offers to take those lines out and order the rest, or to order them
' again knowingly (order-status.asp). Answered as a refused card is: a
' page the shopper reads, not an error.
Sub order_lines_held(state)
  Dim theirs, cart, text, which, unsure, choice
  theirs = ""
  cart = ""
  For i = 0 To j
    If request.form("n[" + CStr(i) + "]") <> "" Then
      text = "<li>" & Server.HTMLEncode(order_d(i)) & " x " & Server.HTMLEncode(order_q(i)) & "</li>" & vbLf
      If InStr(order_key_held, " " & Escape(request.form("n[" + CStr(i) + "]")) & " ") > 0 Then theirs = theirs & text
      cart = cart & text
    End If
  Next
  unsure = False
  If state = "placed" Then unsure = order_key_unsure(order_key_held_key)
  If unsure Then
    which = "in an order whose mail may not have reached the shop, sent on " & order_key_when()
  ElseIf state = "placed" Then
    which = "in an order that was placed on " & order_key_when()
  Else
    which = "in an order that is being placed"
  End If
  Response.Clear
  Response.Status = "200 OK"
  Response.ContentType = "text/html"
  Response.Charset = "utf-8"
  Response.AddHeader "Cache-Control", "no-store"
  Response.Write "<!DOCTYPE html>" & vbLf & "<html lang=""en""><head><meta charset=""UTF-8""><title>Your order</title></head><body>" & vbLf
  Response.Write "<p class=""OrderLinesHeld"">This order was not placed, and nothing was charged: these lines of your cart are " & which & ":</p>" & vbLf
  Response.Write "<ul class=""OrderLinesHeld"">" & vbLf & theirs & "</ul>" & vbLf
  Response.Write "<p class=""CartNow"">Your cart holds now:</p>" & vbLf & "<ul class=""CartNow"">" & vbLf & cart & "</ul>" & vbLf
  If state = "placed" Then
    If unsure Then
      Response.Write "<p class=""OrderChoice"">That order may still have reached the shop: if you order these lines again, you may receive and pay for them twice, and the shop is told so it can cancel one.</p>" & vbLf
    Else
      Response.Write "<p class=""OrderChoice"">If you meant to buy them once more, you may order them again.</p>" & vbLf
    End If
    For Each choice In Array("take", "again")
      Response.Write "<form method=""post"" action=""order-status.asp"" class=""OrderChoice""><input type=""hidden"" name=""" & choice & """ value=""" & order_key_held_key & """><button type=""submit"" name=""choice"" value=""" & choice & """>"
      If choice = "take" Then
        Response.Write "Take these lines out of my cart and order the rest"
      Else
        Response.Write "Order these lines again"
      End If
      Response.Write "</button></form>" & vbLf
    Next
  Else
    Response.Write "<p>Once that order is placed, its page takes its lines out of your cart. Please look at your cart then before you order again.</p>" & vbLf
  End If
  Response.Write "</body></html>" & vbLf
  Response.End
End Sub
' A word to the merchant about an order, by mail, else in the log.
Sub order_tell_merchant(subject, body)
  Dim mailer
  Set mailer = order_mailer()
  If mailer Is Nothing Then
    order_log "order mail: no mail object to tell the merchant"
  ElseIf Not order_send(mailer, "@@from:vb@@", "@@to:vb@@", subject, body) Then
    order_log "order mail: the merchant could not be told"
  End If
End Sub

' The mail is made whole before the key is claimed, so a mail object that
' refuses a part of it places nothing and sends nothing. Then the key is
' claimed: one already claimed or placed leads to that order instead of
' placing it again. The claim holds the order before the mail goes, so a
' script stopped once it may have gone leaves an order kept, never one
' placed twice. Only a Send that surely sent nothing frees the key: one
' that may have failed after the mail server took the message leaves the
' order kept as placed, its whole text in the records, and the merchant
' told to make sure it arrived, as for a script stopped while it mailed;
' the shopper's copy is not sent.
If Not order_mail_ready(Mailer, "@@from:vb@@", "@@to:vb@@", my_subject, my_body) Then
  plain_refusal "503 Service Unavailable", "No order was placed: the shop's mail server did not take the order. Nothing was ordered; please try again later."
End If
' No line an earlier order of this cart holds is mailed again.
Dim order_earlier
order_earlier = ""
If order_key_state(order_key) = "" Then order_earlier = order_key_earlier(order_key, Mid(order_placed_lines, 2), request.form("order_key_was"))
If order_earlier <> "" Then order_lines_held order_earlier
If order_key_claim(order_key) <> "" Then order_key_redirect order_key, True
order_key_sending order_key, Mid(order_placed_lines, 2), my_body
If Not order_mail_send(Mailer) Then
  Set Mailer = Nothing
  If order_mail_unsent() Then
    order_key_free
    plain_refusal "503 Service Unavailable", "No order was placed: the shop's mail server did not take the order. Nothing was ordered; please try again later."
  End If
  ' Escaped as the claim keeps it: a record is written in the server's
  ' ANSI code page, which holds no other text.
  order_unsent = record_folder("unsent")
  If order_unsent <> "" Then order_unsent = order_unsent & "\" & order_key & ".asp"
  If order_unsent <> "" Then
    If Not record_write(order_unsent, Escape(my_body)) Then order_unsent = ""
  End If
  If order_unsent <> "" Then order_log "order records: " & order_key & " mail unsure: text in unsent"
  order_key_unsettled order_key, Trim(CStr(DateDiff("s", #1/1/2000#, Now())) & " " & Mid(order_placed_lines, 2)) & vbCrLf & Escape(my_body)
  order_key_redirect order_key, False
End If
Set Mailer = Nothing
order_key_place order_key, Mid(order_placed_lines, 2)

' The shopper's copy, once the order is placed, to one checked address.
' A copy the visitor limit does not allow, or that does not go, is logged.
If order_copy_to <> "" Then
  order_copy_limit = visitor_limit_state("mail", 5, True)
  If order_copy_limit = "" Then
    Set Mailer = order_mailer()
    If Mailer Is Nothing Then
      order_log "order mail: the shopper's copy was not sent: no mail object"
    ElseIf Not order_send(Mailer, "@@from:vb@@", order_copy_to, my_subject, order_copy_body) Then
      order_log "order mail: the shopper's copy was not sent"
    End If
  Else
    order_log "order mail: no shopper's copy: the visitor limit is " & order_copy_limit
  End If
End If
order_key_redirect order_key, False
%>
