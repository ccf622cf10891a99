// A host may turn single curl functions off (disable_functions): the order
// is refused before its key is claimed, instead of ending in a fatal error
// on its way to the gateway.
foreach ([@@functions:fragment@@] as $curl_needed) {
    if (!function_exists($curl_needed)) die('The payment could not be completed and the card was not charged: this server\'s PHP lacks ' . $curl_needed . ', with which the payment gateway is reached. No order was placed.');
}
