if (!mail('@@to:php@@', order_mail_subject('@@subject:php@@'), @@body:fragment@@, order_mail_headers($MailFrom))) {
@@unsent:fragment@@}
