<?php


if (session_status() !== PHP_SESSION_ACTIVE) session_start();


$_SESSION['token']=posted_text('token', $_REQUEST);
$_SESSION['payer_id'] = posted_text('PayerID', $_REQUEST);

$_SESSION['paymentAmount']=posted_text('paymentAmount', $_REQUEST);
$_SESSION['currCodeType']=posted_text('currencyCodeType', $_REQUEST);
$_SESSION['paymentType']=posted_text('paymentType', $_REQUEST);

$resArray=$_SESSION['reshash'] ?? array();
if (!is_array($resArray)) $resArray = array();


?>


<!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.0 Transitional//EN" "http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd">
<html>
<head>
    <title>@@title:html@@</title>
