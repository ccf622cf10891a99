$headers .= 'bcc:' . '@@bcc:php@@' . "\n";
