order_mail_refused((string) ($trans ?? ''), (string) ($order ?? ''));
