order_copy_to = request.form("BEmail")
order_check.Pattern = "^[A-Za-z0-9.!#$%&'*+/=?^_`{|}~-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+$"
If Len(order_copy_to) <= 254 And order_check.Test(order_copy_to) Then
If visitor_limit("mail", 5, True) Then
Set Mailer = Server.CreateObject("CDONTS.NewMail")

my_subject="@@subject:vb@@"
Mailer.From = "@@from:vb@@"
Mailer.To = order_copy_to
Mailer.Subject = my_subject
Mailer.Body = my_body@@footer:fragment@@
Mailer. BodyFormat = 1 
Mailer.MailFormat = 0
Mailer.Send() 
Set Mailer = Nothing

End If
End If
