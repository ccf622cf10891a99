if (shopper_copy_allowed($shopper_email)) mail($shopper_email, order_mail_subject('@@subject:php@@'), @@body:fragment@@, order_mail_headers($MailFrom));
