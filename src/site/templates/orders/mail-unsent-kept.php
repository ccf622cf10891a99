order_mail_kept($my_body);
