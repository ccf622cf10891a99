$my_body1 .= "Transaction Number = ".$trans ."<br>\n";
$my_body1 .= "Order Number = ".$order ."<br>\n";
