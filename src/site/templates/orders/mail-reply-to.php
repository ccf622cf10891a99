if ($shopper_email !== '') $MailFrom .= 'Reply-To: ' . $shopper_email . "\n";
