@@header:fragment@@$my_body .= "****************************************************************\n";
$my_body .= '@@ordered:php@@' . "\n";
$my_body .= '@@orderedOn:php@@' . date("F j, Y, g:i a") . "\n";
$my_body .= "****************************************************************\n";
$my_body23 = '';
foreach (ordered_rows($xn) as $i){ if (($xn[$i] ?? '') != '' )$my_body23 .= '@@before:php@@' . @@number:fragment@@order_line_text($xd[$i] ?? '') . '@@cost:php@@' . ($xc[$i] ?? '') . '@@quantity:php@@' . ($xq[$i] ?? '') . '@@after:php@@'@@rowEnd:fragment@@}
$my_body .= $my_body23;
$my_body .= "************************************\n";
@@amounts:fragment@@$my_body .= price_book_mail_lines();
@@total:fragment@@$my_body .= "****************************************************************\n";
@@shipping:fragment@@@@comments:fragment@@@@billing:fragment@@@@card:fragment@@$my_body .= "****************************************************************\n";
$my_body .= "This Order was created using Merxly Professional\n";
$my_body .= "****************************************************************\n";
@@footer:fragment@@