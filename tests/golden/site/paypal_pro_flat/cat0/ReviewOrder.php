<?php
// A value the request carries, as text: the posted form unless another list
// ($_GET, $_REQUEST, $_SERVER) is named. A missing value, or one sent in
// another shape (a list, say), reads as empty. Every page that reads the
// request has this one; a page that includes another keeps the first.
if (!function_exists('posted_text')) {
    function posted_text($name, $from = null)
    {
        $value = ($from ?? $_POST)[$name] ?? '';
        return is_string($value) ? $value : '';
    }
}
?>
<?php


require_once __DIR__ . '/CallerService.php';
require_once __DIR__ . '/constants.php';

if (session_status() !== PHP_SESSION_ACTIVE) session_start();


$token = posted_text('token', $_REQUEST);
if($token === '') {

		   // Only the cart page's form starts a payment, and what it asks
		   // PayPal for is the shop's own count of the cart the browser
		   // holds: the posted amount is checked against it, never taken.
		   if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
				http_response_code(405);
				header('Allow: POST');
				header('Content-Type: text/plain; charset=UTF-8');
				echo "Orders are placed from the order form.\n";
				exit;
		   }
		   paypal_express_cart('NewMxc2');
		   $_POST['total'] = posted_text('paymentAmount');
		   require_once __DIR__ . '/price-book-check.php';
		   price_book_check();

		   $serverName = $_SERVER['SERVER_NAME'] ?? '';
		   $serverPort = $_SERVER['SERVER_PORT'] ?? '';
		   $url=dirname('http://'.$serverName.':'.$serverPort.($_SERVER['REQUEST_URI'] ?? '/'));

		   // The cart page always asks for a sale in US dollars; a forged
		   // currency would change what the amount is worth.
		   $paymentAmount=paypal_amount(posted_text('total'));
		   $currencyCodeType='USD';
		   $paymentType='Sale';
		   unset($_SESSION['express']);

		   $returnURL =urlencode($url.'/ReviewOrder.php?currencyCodeType='.urlencode($currencyCodeType).'&paymentType='.urlencode($paymentType).'&paymentAmount='.urlencode($paymentAmount));
		   $cancelURL =urlencode($url.'/index.html?paymentType='.urlencode($paymentType));

		  
		   $nvpstr="&Amt=".urlencode($paymentAmount)."&PAYMENTACTION=".urlencode($paymentType)."&ReturnUrl=".$returnURL."&CANCELURL=".$cancelURL."&CURRENCYCODE=".urlencode($currencyCodeType);

		   $resArray=hash_call("SetExpressCheckout",$nvpstr);
		   $_SESSION['reshash']=$resArray;

		   $ack = strtoupper($resArray["ACK"] ?? '');

		   if($ack=="SUCCESS"){
					// the shopper logs in at PayPal and agrees to pay; the
					// payment that follows is for this token and amount only
					$token = urldecode($resArray["TOKEN"] ?? '');
					// The payment is placed under the cart's own key, so
					// the cart is charged once however often it is paid
					// for, and its thank-you page empties this cart only.
					$cart_key = $_COOKIE['NewMxc2' . 'Key'] ?? '';
					$cart_key = is_string($cart_key) && preg_match('/^[0-9a-f]{32}$/D', $cart_key) === 1
						? $cart_key : bin2hex(random_bytes(16));
					$_SESSION['express'] = array('token' => $token, 'amount' => $paymentAmount, 'key' => $cart_key,
						'currency' => $currencyCodeType, 'type' => $paymentType,
						'order' => $_POST, 'counted' => $GLOBALS['price_book_order'] ?? null);
					$payPalURL = PAYPAL_URL.$token;
					header("Location: ".$payPalURL);
					exit;
				  } else  {
					 //Redirecting to APIError.php to display errors. 
						$location = "APIError.php";
						header("Location: $location");
						exit;
					}
} else {

		   // PayPal sends the shopper back with the token this session
		   // started; the amount in the address is not read.
		   $express = $_SESSION['express'] ?? null;
		   if (!is_array($express) || !hash_equals((string) ($express['token'] ?? ''), $token)) {
				require_once __DIR__ . '/price-book-check.php';
				price_book_refuse();
		   }

		   $token =urlencode( $token);

		   $nvpstr="&TOKEN=".$token;

		   $resArray=hash_call("GetExpressCheckoutDetails",$nvpstr);
		   $_SESSION['reshash']=$resArray;
		   $ack = strtoupper($resArray["ACK"] ?? '');

		   if($ack=="SUCCESS"){			
					require_once __DIR__ . '/GetExpressCheckoutDetails.php';				 
			  } else  {
				//Redirecting to APIError.php to display errors. 
				$location = "APIError.php";
				header("Location: $location");
				exit;
			  }
}

// The cart the browser sent with the start, read from its cart cookie as
// the cart pages read it, laid into the request as the order form would
// post it, for the price book to count: item numbers, descriptions and
// quantities of the lines the page counts, the coupon's code, the
// shipping choice and the tax region.
function paypal_express_cart($name)
{
	$pieces = array();
	foreach (explode(';', (string) ($_SERVER['HTTP_COOKIE'] ?? '')) as $piece) {
		$at = strpos($piece, '=');
		if ($at !== false) {
			$key = ltrim(substr($piece, 0, $at));
			if (!isset($pieces[$key])) $pieces[$key] = substr($piece, $at + 1);
		}
	}
	$text = paypal_unescape($pieces[$name] ?? '');
	for ($chunk = 0; $chunk <= 20; $chunk++) {
		$text .= paypal_unescape($pieces[$name . $chunk] ?? '');
	}
	$fields = explode('^~^', paypal_unescape($text));
	$per_line = 6;
	$_POST['n'] = $_POST['d'] = $_POST['q'] = array();
	for ($at = 5, $line = 0; $at < count($fields) - 1; $at += $per_line, $line++) {
		$quantity = trim($fields[$at + 4] ?? '');
		if (!is_numeric($quantity) || !((float) $quantity > 0)) continue;
		$_POST['n'][$line] = $fields[$at];
		$_POST['d'][$line] = $fields[$at + 1] ?? '';
		$_POST['q'][$line] = $quantity;
	}
	$coupon = $fields[3] ?? '';
	$_POST['coupon'] = rawurlencode(explode(',', $coupon === '' ? '0' : $coupon)[0]);
	$_POST['ship_type_name'] = ($fields[4] ?? '') === '' ? '0' : $fields[4];
	$_POST['shiptotal'] = posted_text('stotal');
	if (($fields[1] ?? '') !== '') {
		$_POST['X1'] = $fields[1];
	} else {
		unset($_POST['X1']);
	}
}

// A text as the browser's unescape() reads it: "%XX" and "%uXXXX" as the
// characters they name, in UTF-8 (a lone half of a surrogate pair as
// U+FFFD); anything else as it stands.
function paypal_unescape($text)
{
	$parts = preg_split('/(%u[0-9A-Fa-f]{4}|%[0-9A-Fa-f]{2})/', $text, -1, PREG_SPLIT_DELIM_CAPTURE | PREG_SPLIT_NO_EMPTY);
	$out = '';
	$high = null;
	foreach ($parts as $part) {
		$code = preg_match('/^%(?:u([0-9A-Fa-f]{4})|([0-9A-Fa-f]{2}))$/D', $part, $hex)
			? hexdec($hex[1] . ($hex[2] ?? '')) : null;
		if ($code !== null && $code >= 0xDC00 && $code <= 0xDFFF && $high !== null) {
			$out .= paypal_utf8(0x10000 + (($high - 0xD800) << 10) + ($code - 0xDC00));
			$high = null;
			continue;
		}
		if ($high !== null) $out .= paypal_utf8(0xFFFD);
		$high = null;
		if ($code === null) {
			$out .= $part;
		} elseif ($code >= 0xD800 && $code <= 0xDBFF) {
			$high = $code;
		} else {
			$out .= paypal_utf8($code >= 0xDC00 && $code <= 0xDFFF ? 0xFFFD : $code);
		}
	}
	if ($high !== null) $out .= paypal_utf8(0xFFFD);
	return $out;
}

function paypal_utf8($code)
{
	if ($code < 0x80) return chr($code);
	if ($code < 0x800) return chr(0xC0 | ($code >> 6)) . chr(0x80 | ($code & 0x3F));
	if ($code < 0x10000) return chr(0xE0 | ($code >> 12)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
	return chr(0xF0 | ($code >> 18)) . chr(0x80 | (($code >> 12) & 0x3F)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
}
?>