if(($status[0] ?? '') == "Approved"){
@@order:fragment@@echo('@@text:php@@<a href="' . htmlspecialchars($thanks_onward, ENT_QUOTES) . '">@@linkText:php@@</a>
');}elseif (empty($gateway_silent)) { echo htmlspecialchars($card_status ?? ''); echo("\n");
echo('@@declined:php@@
'); }?><br><br> 
