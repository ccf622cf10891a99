$headers .= 'Bcc: ' . str_replace(["\r", "\n"], '', '@@bcc:php@@') . "\n";
