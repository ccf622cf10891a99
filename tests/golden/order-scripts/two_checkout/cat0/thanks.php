<?php
require_once __DIR__ . '/order-key.php';
// The posted cart rows: a list of texts, a row posted in another shape
// read as empty.
function posted_rows($name)
{
    $rows = $_POST[$name] ?? [];
    if (!is_array($rows)) {
        return [];
    }
    foreach ($rows as $key => $value) {
        if (!is_string($value)) {
            $rows[$key] = '';
        }
    }
    return $rows;
}

// The shopper's address as it may stand in a header or as a recipient:
// without line breaks, and only when it is an address at all.
function shopper_address()
{
    $address = str_replace(["\r", "\n"], '', posted_text('BEmail'));
    return filter_var($address, FILTER_VALIDATE_EMAIL) === false ? '' : $address;
}

// The cart rows to read: the keys actually posted, in order. A forged key
// or count cannot keep the script looping (the request guard has already
// refused more than 500 lines).
function ordered_rows($rows)
{
    $keys = [];
    foreach ($rows as $key => $value) {
        if (is_int($key) && $key >= 0 && trim($value) !== '') {
            $keys[] = $key;
        }
    }
    sort($keys);
    return array_slice($keys, 0, 500);
}
$order_shown = order_key_thanks();
foreach (['n', 'd', 'c', 'q', 'f'] as $field) ${'x' . $field} = is_array($order_shown[$field] ?? null) ? $order_shown[$field] : [];
$trans = (string) ($order_shown['trans'] ?? '');
$order = (string) ($order_shown['order'] ?? '');
$status = ['Approved'];
$card_status = '';
$again_note = order_key_again_note($order);
$gateway_said = (string) ($order_shown['said'] ?? '');
?>
<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN" "http://www.w3.org/TR/REC-html40/loose.dtd">

<html lang="en">
<head>
<title>Kite Shop</title>
<META  HTTP-EQUIV="content-type" CONTENT="text/html; charset=utf-8">
</head>

<body   class="BodyNoJS" bgcolor="#4D839A" text="#000000" link="#005478" vlink="#CFDFE6" Alink="#CFDFE6">


<div align="center">

<p>
<SCRIPT  language="JavaScript"  SRC="includes/above.js"></SCRIPT>

</div>
<br>

<p align="center"><?php 
// What the shopper posted, shown in a page as text. The one markup let
// through is the thumbnail the order pages put before a description: their
// own prefix and a picture's file name, rebuilt from the two as the cart
// pages' script rebuilds it.
function shopper_html($text)
{
    $text = (string) $text;
    $base = '../cat';
    $start = '<img src="' . $base;
    if ($base !== '' && strncmp($text, $start, strlen($start)) === 0
        && preg_match('~^(\d+)/thumbnails/([^/\x00-\x1f\x7f]+?\.(?:jpg|jpeg|jpe))"><br>~i', substr($text, strlen($start)), $thumb)) {
        $file = strtr(rawurlencode($thumb[2]), ['%21' => '!', '%2A' => '*', '%27' => "'", '%28' => '(', '%29' => ')']);
        return '<img src="' . htmlspecialchars($base . $thumb[1] . '/thumbnails/' . $file, ENT_QUOTES) . '"><br>'
            . htmlspecialchars(substr($text, strlen($start) + strlen($thumb[0])), ENT_QUOTES);
    }
    return htmlspecialchars($text, ENT_QUOTES);
}
$my_body1 = "";
if(($status[0] ?? '') == "Approved"){
$my_body1 .= "Ordered on ".date("F j, Y, g:i a", (int) (($GLOBALS['order_key_placed_at'] ?? 0) ?: time())) ."\n"."<br>"."<br>";
$my_body31 = ''; foreach (ordered_rows($xn) as $i){ if (($xn[$i] ?? '') != '') {$my_body31 .= 'Product ' . htmlspecialchars(str_replace('\\"', '"', ($xn[$i] ?? '')), ENT_QUOTES) . ' ' . shopper_html(str_replace('\\"', '"', ($xd[$i] ?? ''))) . ' @ cost ' . htmlspecialchars(str_replace('\\"', '"', ($xc[$i] ?? '')), ENT_QUOTES) . ' with ' . htmlspecialchars(str_replace('\\"', '"', ($xq[$i] ?? '')), ENT_QUOTES) . ' ordered' . "\n<br>";}}
echo ($again_note ?? '') . ($gateway_said ?? '') . $my_body1 . $my_body31;
echo(' Thank you for your order!<br><BR>We will be contacting you to confirm.<br><BR>If not then <a href="index.html">Click Here</a>
');}elseif (empty($gateway_silent)) { echo htmlspecialchars($card_status ?? ''); echo("\n");
echo('Your transaction was declined <br><BR>Please click the back button and check your information.<BR>
'); }?><br><br> 

<div align="center"> 
  
<p>
<SCRIPT  language="JavaScript"  SRC="includes/below.js"></SCRIPT>
</p>
<br>  
<table  class="LogoTable" border= "1" width="250" align="center">  <tr><td><a href="https://merxly.example.com/"><img src="wcreated.jpg" width="250" height="75" border="0" alt="Kite Shop"></a></td>
</tr> </table> 


  <p>&nbsp;</p>
</div>
</body>
</html>
