@@number:fragment@@$my_body .= '@@expiryLabel:php@@' . posted_text('CCdate') . "\n";
