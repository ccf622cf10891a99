$ch = curl_init($authnet_url);
curl_setopt($ch, CURLOPT_HEADER, 0); 
curl_setopt($ch, CURLOPT_RETURNTRANSFER, 1); 
curl_setopt($ch, CURLOPT_CONNECTTIMEOUT, @@connectSeconds:jsnum@@);
curl_setopt($ch, CURLOPT_TIMEOUT, @@answerSeconds:jsnum@@);
curl_setopt($ch, CURLOPT_POSTFIELDS, rtrim( $data, "& " )); 
$reply = curl_exec($ch);
// No answer at all: a request that went out may have charged the card.
if ($reply === false) order_key_unanswered(curl_getinfo($ch, CURLINFO_REQUEST_SIZE) > 0);
// No reply, an HTTP error or a reply that is no gateway answer: nothing was charged.
$gateway_silent = $reply === false || curl_getinfo($ch, CURLINFO_RESPONSE_CODE) >= 400 || preg_match('/^[0-9]+,/', (string) $reply) !== 1;
$return_string = $gateway_silent ? [] : explode("\n", (string) $reply); 
unset($ch);
