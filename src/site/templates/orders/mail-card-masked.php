$my_body .= '@@label:php@@' . substr(posted_text('CCnumber'), -4) . "\n";
