<?php
@@guard:fragment@@require_once __DIR__ . '/constants.php';
$API_UserName=API_USERNAME;
$API_Password=API_PASSWORD;
$API_Signature=API_SIGNATURE;
$API_Endpoint =API_ENDPOINT;
$version=VERSION;
if (session_status() !== PHP_SESSION_ACTIVE) session_start();

/* An amount as the API takes it: rounded to cents, with a decimal point. */
function paypal_amount($value)
{
	return number_format(round((float) $value, 2), 2, '.', '');
}

/* Sends one API call: the method, the version and the credentials, then the
   caller's fields ("&NAME=value" pairs, values URL-encoded). Returns the
   reply as an array; an empty one when the service could not be reached. */
function hash_call($methodName,$nvpStr)
{
	global $API_Endpoint,$version,$API_UserName,$API_Password,$API_Signature;

	//the service's certificate and host name are checked (curl's defaults)
	$ch = curl_init();
	curl_setopt($ch, CURLOPT_URL,$API_Endpoint);
	curl_setopt($ch, CURLOPT_VERBOSE, 1);
	curl_setopt($ch, CURLOPT_RETURNTRANSFER,1);
	curl_setopt($ch, CURLOPT_POST, 1);
	curl_setopt($ch, CURLOPT_CONNECTTIMEOUT, @@connectSeconds:jsnum@@);
	curl_setopt($ch, CURLOPT_TIMEOUT, @@answerSeconds:jsnum@@);

	//Set USE_PROXY to TRUE in constants.php to send the calls through a proxy;
	//PROXY_HOST and PROXY_PORT there name its host and port.
	if(USE_PROXY)
	curl_setopt ($ch, CURLOPT_PROXY, PROXY_HOST.":".PROXY_PORT); 

	//the request: method, version and credentials first
	$nvpreq="METHOD=".urlencode($methodName)."&VERSION=".urlencode($version)."&PWD=".urlencode($API_Password)."&USER=".urlencode($API_UserName)."&SIGNATURE=".urlencode($API_Signature).$nvpStr;
	curl_setopt($ch,CURLOPT_POSTFIELDS,$nvpreq);

	// The session is let go while PayPal is asked, so a second request of
	// the shopper's (another tab's Pay) is not held on its lock for as long
	// as the call takes, and is answered by the order's key instead.
	$session_open = session_status() === PHP_SESSION_ACTIVE;
	if ($session_open) session_write_close();
	$response = curl_exec($ch);
	if ($session_open) session_start();
	// No answer at all to the charge of a claimed order, whose request went
	// out: the card may have been charged.
	if ($response === false && function_exists('order_key_unanswered')) order_key_unanswered(curl_getinfo($ch, CURLINFO_REQUEST_SIZE) > 0);
	$nvpResArray=deformatNVP($response);

	//a copy of the request as every gateway request is shown
	$nvpReqArray=gateway_request_shown(deformatNVP($nvpreq));
	$_SESSION['nvpReqArray']=$nvpReqArray;

	if (curl_errno($ch) || curl_getinfo($ch, CURLINFO_RESPONSE_CODE) >= 400) {
		//the error page shows what went wrong
		$_SESSION['curl_error_no']=curl_errno($ch) ?: curl_getinfo($ch, CURLINFO_RESPONSE_CODE);
		$_SESSION['curl_error_msg']=curl_errno($ch) ? curl_error($ch) : 'HTTP error';
		$location = "APIError.php";
		header("Location: $location");
		// Whatever came with it, the call did not succeed.
		$nvpResArray = [];
	 }

	return $nvpResArray;
}

/* An NVP string as an array of its URL-decoded names and values; a later
   name replaces an earlier one, a pair without "=" has an empty value. */
function deformatNVP($nvpstr)
{
	$nvpArray = array();
	$nvpstr = is_string($nvpstr) ? $nvpstr : '';
	while(strlen($nvpstr)){
		$keypos= strpos($nvpstr,'&');
		$pair = $keypos === false ? $nvpstr : substr($nvpstr, 0, $keypos);
		$valuepos = strpos($pair,'=');
		$name = $valuepos === false ? $pair : substr($pair, 0, $valuepos);
		$value = $valuepos === false ? '' : substr($pair, $valuepos + 1);
		$nvpArray[urldecode($name)] =urldecode( $value);
		$nvpstr = $keypos === false ? '' : substr($nvpstr, $keypos + 1);
	}
	return $nvpArray;
}
@@requestShown:fragment@@?>
