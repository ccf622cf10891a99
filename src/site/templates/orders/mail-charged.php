$my_body .= '@@label:php@@' . (order_free() ? '0.00' : posted_text('@@field:php@@')) . "\n";
