$my_body .= "****************************************************************\n";
$my_body .= '@@label:php@@' . posted_text('theComments') . "\n";
