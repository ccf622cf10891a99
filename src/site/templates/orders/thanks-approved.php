if(($status[0] ?? '') == "Approved"){
@@order:fragment@@echo('@@approved:php@@');}else { echo htmlspecialchars($card_status ?? ''); echo("\n");
echo('@@declined:php@@
'); }?><br><br> 
