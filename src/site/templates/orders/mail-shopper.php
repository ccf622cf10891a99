$shopper_copy = shopper_copy_allowed($shopper_email) ? [order_mail_subject('@@subject:php@@'), @@body:fragment@@] : null;
