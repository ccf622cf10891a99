if ($shopper_email !== '') $MailFrom = 'From: ' . $shopper_email . "\n";
