if (posted_text('SameAsBill')) {$my_body .= '@@text:php@@' . "\n";}
