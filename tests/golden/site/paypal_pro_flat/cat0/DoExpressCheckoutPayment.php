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
// A cart line's description as the mail shows it, plain text: the page's
// thumbnail prefix taken off (whatever the picture's name holds), then the
// markup taken out as strip_tags does, except that a "<" that opens no tag
// (not followed by a letter, "/" or "!") stays, so "Bag <5kg" keeps its
// weight and nothing after it is lost.
function order_line_text($text)
{
    $text = (string) preg_replace('~^<img src="[^\x00-\x1f]*?/thumbnails/[^/\x00-\x1f]+?\.(?:jpg|jpeg|jpe)"><br>~i', '', $text);
    $text = (string) preg_replace('~<!--.*?(?:-->|$)~s', '', $text);
    return (string) preg_replace('~<[A-Za-z/!](?:[^>"\']|"[^"]*"|\'[^\']*\')*(?:>|$)~', '', $text);
}
// Plain UTF-8 text unless the mail is already built as MIME parts.
function order_mail_headers($headers)
{
    if (stripos($headers, 'MIME-Version:') !== false) return rtrim($headers, "\r\n");
    $headers = rtrim($headers, "\r\n");
    return ($headers === '' ? '' : $headers . "\n")
        . "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit";
}
function order_mail_subject($subject)
{
    return preg_match('/[^\x20-\x7e]/', $subject) === 1 ? '=?UTF-8?B?' . base64_encode($subject) . '?=' : $subject;
}
// The shopper's copy goes to one checked address, at most five an hour for
// one visitor address.
function shopper_copy_allowed($address)
{
    return $address !== '' && visitor_limit(dirname(__DIR__), 'mail', 5, true);
}
// The body of an order mail sent with the order attached: the preamble, the
// text, and the text again as the file "order.txt".
function order_mail_attached($text, $bound)
{
    return "This is a multi-part message in MIME format.\n\n"
        . '--' . $bound . "\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n\n"
        . $text . "\n"
        . '--' . $bound . "\nContent-Type: application/octet-stream; name=\"order.txt\"\n"
        . "Content-Transfer-Encoding: base64\nContent-Disposition: attachment; filename=\"order.txt\"\n\n"
        . chunk_split(base64_encode($text), 76, "\n")
        . '--' . $bound . "--\n";
}
// Sends one order mail; a host that takes mail() away (disable_functions)
// has it fail as a mail server that refuses it would.
function order_mail_send($address, $subject, $body, $headers)
{
    return function_exists('mail') && mail($address, $subject, $body, order_mail_headers($headers));
}
// The shopper's copy, made with the order's text and sent once the
// merchant's mail has gone; a copy that cannot be sent is logged.
function order_mail_shopper_copy($address, $copy, $headers)
{
    if (!is_array($copy)) return;
    if (!order_mail_send($address, $copy[0], $copy[1], $headers)) {
        error_log('order mail: the shopper\'s copy of an order to ' . $address . ' could not be sent');
    }
}
// With the e-mail methods the merchant's mail is the order (with the print
// method, its printed copy): one that cannot be sent places nothing. Its
// numbers are given back where no order took the next one since, its key
// is freed, and the shopper is asked to try again later with the cart as
// it was.
function order_mail_refused($trans, $order, $copy = 'mail', $done = 'sent')
{
    error_log('order mail: the merchant\'s ' . $copy . ' of an order could not be ' . $done . '; the order was not placed and the shopper was asked to try again');
    if (function_exists('order_counter_back')) {
        if ($order !== '') order_counter_back('ordernum', $order);
        if ($trans !== '') order_counter_back('transaction', $trans);
    }
    order_key_free();
    while (ob_get_level() > 0) ob_end_clean();
    http_response_code(503);
    header('Content-Type: text/plain; charset=UTF-8');
    echo "No order was placed: the shop's " . $copy . ' could not be ' . $done . " just now. Your cart is as it was; please try again later.\n";
    exit;
}
// A charged order whose merchant mail cannot be sent is placed all the
// same, and its whole text kept in its record for the merchant.
function order_mail_kept($text)
{
    error_log('order mail: the merchant\'s mail of the charged order ' . ($GLOBALS['order_key'] ?? '') . ' could not be sent; its whole text is kept in its record');
    $GLOBALS['order_unsent'] = $text;
}
// The order's mail says where a card number typed outside the card field
// was masked (posted-cards.php, which the order form's post went through).
function posted_cards_note()
{
    $fields = array_keys($GLOBALS['posted_cards_masked'] ?? []);
    if ($fields === []) return '';
    return 'A card number was typed outside the card field (' . implode(', ', $fields)
        . '); it is masked in this order.' . "\n\n";
}
$xn = posted_rows('n');
$xd = posted_rows('d');
$xc = posted_rows('c');
$xq = posted_rows('q');
$xf = posted_rows('f');
error_reporting(E_ALL); 
order_key_charged();
$my_body = "";
$MailFrom = '';
$from_name = '';
$from_email = '';
$shopper_email = shopper_address();
$my_body .= "****************************************************************\n";
$my_body .= 'The Order is as follows (the number shown is the quantity ordered)' . "\n";
$my_body .= 'Ordered on ' . date("F j, Y, g:i a") . "\n";
$my_body .= "****************************************************************\n";
$my_body23 = '';
foreach (ordered_rows($xn) as $i){ if (($xn[$i] ?? '') != '' )$my_body23 .= 'Product ' . $xn[$i] . ' ' . order_line_text($xd[$i] ?? '') . ' @ cost ' . ($xc[$i] ?? '') . ' with ' . ($xq[$i] ?? '') . ' ordered' . ' ' . ($xf[$i] ?? '') . " \n";}
$my_body .= $my_body23;
$my_body .= "************************************\n";
$my_body .= 'Type of Shipping= ' . posted_text('ship_type_name') . "\n";
$my_body .= 'Shipping Total= ' . (order_free() ? '0.00' : posted_text('shiptotal')) . "\n";
$my_body .= price_book_mail_lines();
$my_body .= 'Total Cost:= ' . posted_text('total') . "\n";
$my_body .= "****************************************************************\n";
$my_body .= "****************************************************************\n";
$my_body .= 'Shipping Information' . "\n";
$my_body .= "****************************************************************\n";
if (posted_text('SameAsBill')) {$my_body .= 'Same as Billing Address' . "\n";}
$my_body .= 'Name= ' . posted_text('Name') . "\n";
$my_body .= 'Address= ' . posted_text('Street') . "\n";
$my_body .= 'City= ' . posted_text('City') . "\n";
$my_body .= 'State= ' . posted_text('State') . "\n";
$my_body .= 'Zip= ' . posted_text('Zip') . "\n";
$my_body .= 'Country=' . posted_text('Country') . "\n";
$my_body .= 'Phone= ' . posted_text('Phone') . "\n";
$my_body .= 'Fax= ' . posted_text('Fax') . "\n";
$my_body .= "****************************************************************\n";
$my_body .= 'Users Comments= ' . posted_text('theComments') . "\n";
$my_body .= "****************************************************************\n";
$my_body .= 'Billing Information' . "\n";
$my_body .= "****************************************************************\n";
$my_body .= 'Name= ' . posted_text('BName') . "\n";
$my_body .= 'Street= ' . posted_text('BStreet') . "\n";
$my_body .= 'City= ' . posted_text('BCity') . "\n";
$my_body .= 'State= ' . posted_text('BState') . "\n";
$my_body .= 'Zip= ' . posted_text('BZip') . "\n";
$my_body .= 'Country=' . posted_text('BCountry') . "\n";
$my_body .= 'Phone= ' . posted_text('BPhone') . "\n";
$my_body .= 'Fax= ' . posted_text('BFax') . "\n";
$my_body .= 'email= ' . posted_text('BEmail') . "\n";
$my_body .= 'Company= ' . posted_text('BCompany') . "\n";
$my_body .= "****************************************************************\n";
$my_body .= "This Order was created using Merxly Professional\n";
$my_body .= "****************************************************************\n";
if (!order_mail_send('', order_mail_subject(''), posted_cards_note() . $my_body, $MailFrom)) {
order_mail_kept($my_body);
}
$order_shown = ['n' => $xn, 'd' => $xd, 'c' => $xc, 'q' => $xq, 'f' => $xf, 'trans' => (string) ($trans ?? ''), 'order' => (string) ($order ?? '')];
order_key_placed('DoExpressCheckoutPayment.php', $order_shown + ($order_extra ?? []));
}
$order_shown = order_key_thanks();
$resArray = is_array($order_shown['paypal'] ?? null) ? $order_shown['paypal'] : [];
$currCodeType = (string) ($order_shown['currency'] ?? '');
$again_note = order_key_again_note((string) ($order_shown['order'] ?? ''));
$thanks_onward = 'index.html';
?>
<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN" "http://www.w3.org/TR/REC-html40/loose.dtd">

<html lang="en">
<head>
<title>Candle Shop</title>
<META  HTTP-EQUIV="content-type" CONTENT="text/html; charset=utf-8">
</head>

<body   class="BodyNoJS" bgcolor="#4D839A" text="#000000" link="#005478" vlink="#CFDFE6" Alink="#CFDFE6">


<div align="center">

<p>
<SCRIPT  language="JavaScript"  SRC="includes/above.js"></SCRIPT>

</div>
<br>

<?= $again_note ?>
    <center>
    <table>
        <tr>
            <td colspan="2" class="header">
 Thank you for your order!<br><BR>We will be contacting you to confirm.<br><BR>If not then <a href="<?= htmlspecialchars($thanks_onward, ENT_QUOTES) ?>">Click Here</a>
            </td>
        </tr>
        <tr>
            <td class="field">
                Transaction ID:</td>
            <td><?= htmlspecialchars($resArray['TRANSACTIONID'] ?? '') ?></td>
        </tr>
        <tr>
            <td class="field">
                Amount:</td>
            <td><?= htmlspecialchars(urldecode($currCodeType)) ?> <?= htmlspecialchars($resArray['AMT'] ?? '') ?></td>
        </tr>
        <tr>
            <td class="field">
                AVS:</td>
            <td><?= htmlspecialchars($resArray['AVSCODE'] ?? '') ?></td>
        </tr>
        <tr>
            <td class="field">
                CVV2:</td>
            <td><?= htmlspecialchars($resArray['CVV2MATCH'] ?? '') ?></td>
        </tr>
    </table>
    </center>

<div align="center"> 
  
<p>
<SCRIPT  language="JavaScript"  SRC="includes/below.js"></SCRIPT>
<?php if ($GLOBALS['order_key_cart_emptied'] ?? false) { ?><script type="text/javascript"> 
var today = new Date(); 
 var value="";
 var expiry = new Date(today.getTime()-10 );
   document.cookie= "NewMxc2=value; expires=" + expiry.toGMTString()+";path=/;";
  window['NewMxc2'] = document.cookie;
</script> <?php } ?>
</p>
<br>  
<table  class="LogoTable" border= "1" width="250" align="center">  <tr><td><a href="https://merxly.example.com/"><img src="wcreated.jpg" width="250" height="75" border="0" alt="Candle Shop"></a></td>
</tr> </table> 


  <p>&nbsp;</p>
</div>
</body>
</html>
