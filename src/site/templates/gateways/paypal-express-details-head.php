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


?>


<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html>
<head>
    <title>@@title:html@@</title>
