' The server's mail object: CDONTS where the server still has it, else
' CDOSYS (CDO.Message), which every Windows since 2000 has; Nothing where
' it has neither. A CDONTS mail sends once, so each mail makes its own.
Dim order_mail_cdo, order_mail_error
order_mail_cdo = False
order_mail_error = 0
Function order_mailer()
  Dim made
  Set made = Nothing
  On Error Resume Next
  Set made = Server.CreateObject("CDONTS.NewMail")
  If Err.Number <> 0 Then
    Err.Clear
    Set made = Server.CreateObject("CDO.Message")
    If Err.Number = 0 Then order_mail_cdo = True
  End If
  Err.Clear
  On Error GoTo 0
  Set order_mailer = made
End Function

' Sets a plain-text mail in UTF-8 up whole, sending nothing: False when the
' mail object refuses a part of it (the server's log says which), so that
' an order whose mail cannot be made is refused before its key is claimed.
Function order_mail_ready(mailer, from_address, to_address, subject, body)
  Dim ready
  On Error Resume Next
  If order_mail_cdo Then
    mailer.From = from_address
    mailer.To = to_address
    mailer.Subject = subject
    mailer.BodyPart.Charset = "utf-8"
    mailer.TextBody = body
  Else
    mailer.SetLocaleIDs 65001
    mailer.From = from_address
    mailer.To = to_address
    mailer.Subject = subject
    mailer.Body = body
    mailer.BodyFormat = 1
    mailer.MailFormat = 0
  End If
  ready = (Err.Number = 0)
  If Not ready Then order_log Left("order mail: " & Err.Description, 80)
  Err.Clear
  On Error GoTo 0
  order_mail_ready = ready
End Function

' Sends the mail order_mail_ready set up: False when Send itself failed.
Function order_mail_send(mailer)
  Dim sent
  On Error Resume Next
  Err.Clear
  mailer.Send
  sent = (Err.Number = 0)
  order_mail_error = Err.Number
  If Not sent Then order_log Left("order mail: " & Err.Description, 80)
  Err.Clear
  On Error GoTo 0
  order_mail_send = sent
End Function

' Sets up and sends one mail: False when it did not go.
Function order_send(mailer, from_address, to_address, subject, body)
  order_send = False
  If order_mail_ready(mailer, from_address, to_address, subject, body) Then order_send = order_mail_send(mailer)
End Function

' Whether the Send that failed last surely sent nothing: CDO says it has no
' way set up to send ("SendUsing") or could not reach its mail server. Any
' other failure may have come after the mail server took the message, and
' CDONTS tells the two apart by nothing.
Function order_mail_unsent()
  order_mail_unsent = order_mail_cdo And (order_mail_error = -2147220960 Or order_mail_error = -2147220973)
End Function
