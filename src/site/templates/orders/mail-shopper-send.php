order_mail_shopper_copy($shopper_email, $shopper_copy ?? null, $MailFrom);
