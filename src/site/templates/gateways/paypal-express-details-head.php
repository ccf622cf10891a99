<?php


if (session_status() !== PHP_SESSION_ACTIVE) session_start();

/* A request value as text: missing, or not sent as text, reads as empty. */
$paypal_text = function ($name) { return is_string($_REQUEST[$name] ?? null) ? $_REQUEST[$name] : ''; };

$_SESSION['token']=$paypal_text('token');
$_SESSION['payer_id'] = $paypal_text('PayerID');

$_SESSION['paymentAmount']=$paypal_text('paymentAmount');
$_SESSION['currCodeType']=$paypal_text('currencyCodeType');
$_SESSION['paymentType']=$paypal_text('paymentType');

$resArray=$_SESSION['reshash'] ?? array();
if (!is_array($resArray)) $resArray = array();


?>


<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html>
<head>
    <title>@@title:html@@</title>
