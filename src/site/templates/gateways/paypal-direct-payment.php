<?php

require_once __DIR__ . '/CallerService.php';
if (session_status() !== PHP_SESSION_ACTIVE) session_start();

$paymentType =urlencode('Sale');
$BName = trim(posted_text('BName'));
$names=explode(" ",$BName);
$BFName = $names[0];
$BLName = $names[count($names)-1];
$firstName =urlencode( $BFName);
$lastName =urlencode( $BLName);
$creditCardType =urlencode( posted_text('Bill_Type'));
$creditCardNumber = urlencode(posted_text('CCnumber'));

// Month must be padded with leading zero
$aCCdate = posted_text('CCdate');
  $month = substr($aCCdate, 0, 2);
  $year = substr($aCCdate,-4);
$padDateMonth = urlencode(str_pad($month, 2, '0', STR_PAD_LEFT));
$expDateYear =urlencode( $year);
$cvv2Number = urlencode(posted_text('CCpass'));
$address1 = urlencode(posted_text('Street'));
$city = urlencode(posted_text('City'));
$state =urlencode( posted_text('State'));
$zip = urlencode(posted_text('Zip'));
$amount = urlencode(paypal_amount(posted_text('total')));
$currencyCode=urlencode('@@currency:php@@');
$nvpstr="&PAYMENTACTION=$paymentType&AMT=$amount&CREDITCARDTYPE=$creditCardType&ACCT=$creditCardNumber&EXPDATE=".         $padDateMonth.$expDateYear."&CVV2=$cvv2Number&FIRSTNAME=$firstName&LASTNAME=$lastName&STREET=$address1&CITY=$city&STATE=$state".
"&ZIP=$zip&COUNTRYCODE=US&CURRENCYCODE=$currencyCode"
// The same for every post of the order's key: PayPal sees a retry.
. '&INVNUM=' . order_key_reference($GLOBALS['order_key'] ?? '');

// An order that costs nothing is placed without a charge.
$resArray = order_free() ? ['ACK' => 'Success'] : hash_call("doDirectPayment",$nvpstr);

$ack = strtoupper($resArray["ACK"] ?? '');

if($ack!="SUCCESS")  {
    $_SESSION['reshash']=$resArray;
	$location = "APIError.php";
		 header("Location: $location");
		 die("");
   }

?>
