$my_body .= '@@text:php@@' . "\n";
