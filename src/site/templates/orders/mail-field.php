$my_body .= '@@label:php@@' . posted_text('@@field:php@@') . "\n";
