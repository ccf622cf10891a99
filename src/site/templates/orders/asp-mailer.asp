' The server's mail object: CDONTS where the server still has it, else
' CDOSYS (CDO.Message), which every Windows since 2000 has; Nothing where
' it has neither. A CDONTS mail sends once, so each mail makes its own.
Dim order_mail_cdo
order_mail_cdo = False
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

' Sends one plain-text mail in UTF-8: False when the server's mail service
' does not take it.
Function order_send(mailer, from_address, to_address, subject, body)
  Dim sent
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
  mailer.Send
  sent = (Err.Number = 0)
  If Not sent Then Response.AppendToLog Replace("order mail: " & Err.Description, ",", ";")
  Err.Clear
  On Error GoTo 0
  order_send = sent
End Function
