$authnet_url = '@@address:php@@';
$data = '';
$data .= 'LOGIN=' . rawurlencode('@@login:php@@') . '&';
$data .= 'PARTNER=' . rawurlencode('@@partner:php@@') . '&';
$data .= 'AMOUNT=' . rawurlencode(posted_text('total')) . '&';
$data .= "TYPE=S&";
// The same for every post of the order's key: the gateway sees a retry.
$data .= 'INVOICE=' . order_key_reference($GLOBALS['order_key'] ?? '') . '&';
$data .= 'NAME=' . rawurlencode(posted_text('BName')) . '&';
$data .= 'ADDRESS=' . rawurlencode(posted_text('BStreet')) . '&';
$data .= 'CITY=' . rawurlencode(posted_text('BCity')) . '&';
$data .= 'STATE=' . rawurlencode(posted_text('BState')) . '&';
$data .= 'ZIP=' . rawurlencode(posted_text('BZip')) . '&';
$data .= 'COUNTRY=' . rawurlencode(posted_text('BCountry')) . '&';
$data .= 'PHONE=' . rawurlencode(posted_text('BPhone')) . '&';
$data .= 'FAX=' . rawurlencode(posted_text('BFax')) . '&';
$data .= "METHOD=CC&";
$data .= 'CARDNUM=' . rawurlencode(posted_text('CCnumber')) . '&';
$CCdate = posted_text('CCdate');
  $month = substr($CCdate, 0, 2);
  $year = substr($CCdate,-2);
$data .= 'EXPDATE=' . rawurlencode($month . $year) . '&';
$data .= "ORDERFORM=False&";
$data .= "SHOWCONFIRM=False";
$data = str_replace(" ", "%20", $data);
$sslsession = curl_init("$authnet_url?$data");
curl_setopt($sslsession, CURLOPT_RETURNTRANSFER, 1);
curl_setopt($sslsession, CURLOPT_CONNECTTIMEOUT, @@connectSeconds:jsnum@@);
curl_setopt($sslsession, CURLOPT_TIMEOUT, @@answerSeconds:jsnum@@);
$response = curl_exec($sslsession);
// No answer at all: a request that went out may have charged the card.
if ($response === false) order_key_unanswered(curl_getinfo($sslsession, CURLINFO_REQUEST_SIZE) > 0);
$gateway_silent = $response === false || trim((string) $response) === '' || curl_getinfo($sslsession, CURLINFO_RESPONSE_CODE) >= 400;
unset($sslsession);
if(!$gateway_silent && stripos((string) $response, "transaction was approved") !== false){
#Success
$status[0] = "Approved";
}
else{
#Failure
}

