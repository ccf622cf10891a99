<?php

require_once __DIR__ . '/CallerService.php';
if (session_status() !== PHP_SESSION_ACTIVE) session_start();

// Only a checkout this session started and PayPal sent back is paid, for
// the amount the start asked for; once paid, it is paid.
$express = $_SESSION['express'] ?? null;
if (!is_array($express) || (string) ($_SESSION['token'] ?? '') === '' || !hash_equals((string) ($express['token'] ?? ''), (string) $_SESSION['token'])) {
	require_once __DIR__ . '/price-book-check.php';
	price_book_refuse();
}

$token =urlencode( $_SESSION['token'] ?? '');
$paymentAmount =urlencode (paypal_amount($_SESSION['paymentAmount'] ?? ''));
$paymentType = urlencode($_SESSION['paymentType'] ?? '');
$currCodeType = urlencode($_SESSION['currCodeType'] ?? '');
$payerID = urlencode($_SESSION['payer_id'] ?? '');
$serverName = urlencode($_SERVER['SERVER_NAME'] ?? '');

$nvpstr='&TOKEN='.$token.'&PAYERID='.$payerID.'&PAYMENTACTION='.$paymentType.'&AMT='.$paymentAmount.'&CURRENCYCODE='.$currCodeType.'&IPADDRESS='.$serverName ;

$resArray=hash_call("DoExpressCheckoutPayment",$nvpstr);

$ack = strtoupper($resArray["ACK"] ?? '');


if($ack!="SUCCESS"){
	$_SESSION['reshash']=$resArray;
	$location = "APIError.php";
		 header("Location: $location");
		 exit;
               }
unset($_SESSION['express']);

?>
