if (!order_mail_send('@@to:php@@', order_mail_subject('@@subject:php@@'), @@body:fragment@@, $MailFrom)) {
@@unsent:fragment@@}
