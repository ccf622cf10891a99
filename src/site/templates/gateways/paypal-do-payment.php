<?php

require_once __DIR__ . '/CallerService.php';
require_once __DIR__ . '/price-book-check.php';
require_once __DIR__ . '/order-key.php';
if (session_status() !== PHP_SESSION_ACTIVE) session_start();

if (($_SERVER['REQUEST_METHOD'] ?? '') === 'POST') {

// Only a checkout this session started and PayPal sent back is paid, for
// the amount the start asked for, and only from the review page's form,
// whose key places it once: a second Pay leads to the order paid.
$express = $_SESSION['express'] ?? null;
$posted_key = order_key_named($_POST['order_key'] ?? null);
if (!is_array($express) || (string) ($_SESSION['token'] ?? '') === '' || !hash_equals((string) ($express['token'] ?? ''), (string) $_SESSION['token'])
	|| $posted_key === '' || !hash_equals((string) ($express['key'] ?? ''), $posted_key)) {
	if ($posted_key !== '' && order_key_entry($posted_key) !== null) {
		order_key_redirect('DoExpressCheckoutPayment.php', $posted_key, true);
	}
	price_book_refuse();
}
order_key_claim('DoExpressCheckoutPayment.php', is_array($express['order'] ?? null) ? $express['order'] : []);

$token =urlencode( $_SESSION['token'] ?? '');
$paymentAmount =urlencode (paypal_amount($_SESSION['paymentAmount'] ?? ''));
$paymentType = urlencode($_SESSION['paymentType'] ?? '');
$currCodeType = urlencode($_SESSION['currCodeType'] ?? '');
$payerID = urlencode($_SESSION['payer_id'] ?? '');
$serverName = urlencode($_SERVER['SERVER_NAME'] ?? '');

$nvpstr='&TOKEN='.$token.'&PAYERID='.$payerID.'&PAYMENTACTION='.$paymentType.'&AMT='.$paymentAmount.'&CURRENCYCODE='.$currCodeType.'&IPADDRESS='.$serverName
	// The same for every Pay of the order's key: PayPal sees a retry.
	. '&INVNUM=' . order_key_reference($posted_key);

$resArray=hash_call("DoExpressCheckoutPayment",$nvpstr);

$ack = strtoupper($resArray["ACK"] ?? '');


if($ack!="SUCCESS"){
	$_SESSION['reshash']=$resArray;
	$location = "APIError.php";
		 header("Location: $location");
		 exit;
               }
unset($_SESSION['express']);

// The order PayPal was paid for, as the shop counted it when the payment
// started, with the payer PayPal names: recorded and mailed as every order.
$_POST = is_array($express['order'] ?? null) ? $express['order'] : [];
$GLOBALS['price_book_order'] = $express['counted'] ?? null;
$payer = is_array($express['payer'] ?? null) ? $express['payer'] : [];
$from_payer = ['BEmail' => 'EMAIL', 'Name' => 'SHIPTONAME', 'Street' => 'SHIPTOSTREET', 'City' => 'SHIPTOCITY',
	'State' => 'SHIPTOSTATE', 'Zip' => 'SHIPTOZIP', 'Country' => 'SHIPTOCOUNTRYNAME'];
foreach ($from_payer as $field => $name) {
	if (is_string($payer[$name] ?? null)) $_POST[$field] = $payer[$name];
}
$_POST['BName'] = trim((string) ($payer['FIRSTNAME'] ?? '') . ' ' . (string) ($payer['LASTNAME'] ?? ''));
$order_extra = ['currency' => urldecode($currCodeType), 'paypal' => [
	'TRANSACTIONID' => (string) ($resArray['TRANSACTIONID'] ?? ''), 'AMT' => (string) ($resArray['AMT'] ?? ''),
	'AVSCODE' => (string) ($resArray['AVSCODE'] ?? ''), 'CVV2MATCH' => (string) ($resArray['CVV2MATCH'] ?? '')]];
