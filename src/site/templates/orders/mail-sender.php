$MailFrom = '@@from:php@@' . "\n";
