if(($status[0] ?? '') == "Approved"){
@@order:fragment@@echo('@@approved:php@@');}elseif (empty($gateway_silent)) { echo htmlspecialchars($card_status ?? ''); echo("\n");
echo('@@declined:php@@
'); }?><br><br> 
