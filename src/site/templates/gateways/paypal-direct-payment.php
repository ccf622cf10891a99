<?php

require_once __DIR__ . '/CallerService.php';
if (session_status() !== PHP_SESSION_ACTIVE) session_start();

/* What the shopper posted, as text: a missing field reads as empty. */
$paypal_posted = function ($name) { return is_string($_POST[$name] ?? null) ? $_POST[$name] : ''; };
$paymentType =urlencode('Sale');
$BName = trim($paypal_posted('BName'));
$names=explode(" ",$BName);
$BFName = $names[0];
$BLName = $names[count($names)-1];
$firstName =urlencode( $BFName);
$lastName =urlencode( $BLName);
$creditCardType =urlencode( $paypal_posted('Bill_Type'));
$creditCardNumber = urlencode($paypal_posted('CCnumber'));

// Month must be padded with leading zero
$aCCdate = $paypal_posted('CCdate');
  $month = substr($aCCdate, 0, 2);
  $year = substr($aCCdate,-4);
$padDateMonth = urlencode(str_pad($month, 2, '0', STR_PAD_LEFT));
$expDateYear =urlencode( $year);
$cvv2Number = urlencode($paypal_posted('CCpass'));
$address1 = urlencode($paypal_posted('Street'));
$city = urlencode($paypal_posted('City'));
$state =urlencode( $paypal_posted('State'));
$zip = urlencode($paypal_posted('Zip'));
$amount = urlencode(paypal_amount($paypal_posted('total')));
$currencyCode=urlencode('@@currency:php@@');
$nvpstr="&PAYMENTACTION=$paymentType&AMT=$amount&CREDITCARDTYPE=$creditCardType&ACCT=$creditCardNumber&EXPDATE=".         $padDateMonth.$expDateYear."&CVV2=$cvv2Number&FIRSTNAME=$firstName&LASTNAME=$lastName&STREET=$address1&CITY=$city&STATE=$state".
"&ZIP=$zip&COUNTRYCODE=US&CURRENCYCODE=$currencyCode";

$resArray=hash_call("doDirectPayment",$nvpstr);

$ack = strtoupper($resArray["ACK"] ?? '');

if($ack!="SUCCESS")  {
    $_SESSION['reshash']=$resArray;
	$location = "APIError.php";
		 header("Location: $location");
		 die("");
   }

?>
