<?php


if (session_status() !== PHP_SESSION_ACTIVE) session_start();


$_SESSION['token']=posted_text('token', $_REQUEST);
$_SESSION['payer_id'] = posted_text('PayerID', $_REQUEST);

// What is paid is what the start asked PayPal for, kept in the session:
// the return address can be edited.
$express = is_array($_SESSION['express'] ?? null) ? $_SESSION['express'] : array();
$_SESSION['paymentAmount']=(string) ($express['amount'] ?? '');
$_SESSION['currCodeType']=(string) ($express['currency'] ?? '');
$_SESSION['paymentType']=(string) ($express['type'] ?? '');

$resArray=$_SESSION['reshash'] ?? array();
if (!is_array($resArray)) $resArray = array();

// The payer PayPal names goes into the order's mail; the Pay form carries
// the checkout's one-time key, made once for it.
if (is_array($_SESSION['express'] ?? null)) {
	$_SESSION['express']['payer'] = array_intersect_key($resArray, array_flip(array('EMAIL', 'FIRSTNAME', 'LASTNAME',
		'SHIPTONAME', 'SHIPTOSTREET', 'SHIPTOCITY', 'SHIPTOSTATE', 'SHIPTOZIP', 'SHIPTOCOUNTRYNAME')));
	if (!isset($_SESSION['express']['key'])) $_SESSION['express']['key'] = bin2hex(random_bytes(16));
}
$order_key = (string) ($_SESSION['express']['key'] ?? '');


?>


<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html>
<head>
    <title>@@title:html@@</title>
