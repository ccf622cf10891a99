<?php
// A value the request carries, as text: the posted form unless another list
// ($_GET, $_REQUEST, $_SERVER) is named. A missing value, or one sent in
// another shape (a list, say), reads as empty. Every page that reads the
// request has this one; a page that includes another keeps the first.
if (!function_exists('posted_text')) {
    function posted_text($name, $from = null)
    {
        $value = ($from ?? $_POST)[$name] ?? '';
        return is_string($value) ? $value : '';
    }
}
?>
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
    <title>Candle Shop</title>
<LINK href="../MXPDefault.css" type="text/css" rel="stylesheet"> 

</head>
<body>
   
	<form action="DoExpressCheckoutPayment.php" method="post">
	<input type="hidden" name="order_key" value="<?php echo htmlspecialchars($order_key, ENT_QUOTES); ?>">
	 <center>
           <table class="api">
            <tr>
                <td class="field">
                    Order Total:</td>
                <td>
                  <?php echo htmlspecialchars($_SESSION['currCodeType'], ENT_QUOTES); ?> <?php echo htmlspecialchars($_SESSION['paymentAmount'], ENT_QUOTES); ?></td>
            </tr>
			<tr>
			    <td colspan="2" class="header">
			           Shipping Address:
				 </td>
			</tr>
            <tr>
                <td class="field">
                    Street 1:</td>
                <td>
                   <?php echo htmlspecialchars($resArray['SHIPTOSTREET'] ?? '', ENT_QUOTES); ?></td>

            </tr>
            <tr>
                <td class="field">
                    Street 2:</td>
                <td><?php echo htmlspecialchars($resArray['SHIPTOSTREET2'] ?? '', ENT_QUOTES); ?>
                </td>
            </tr>
            <tr>
                <td class="field">
                    City:</td>
                <td>
                    <?php echo htmlspecialchars($resArray['SHIPTOCITY'] ?? '', ENT_QUOTES); ?></td>
            </tr>
            <tr>
                <td class="field">
                    State:</td>
                <td>
                    <?php echo htmlspecialchars($resArray['SHIPTOSTATE'] ?? '', ENT_QUOTES); ?></td>
            </tr>
            <tr>
                <td class="field">
                    Postal code:</td>
                <td>
                    <?php echo htmlspecialchars($resArray['SHIPTOZIP'] ?? '', ENT_QUOTES); ?></td>
            </tr>
            <tr>
                <td class="field">
                    Country:</td>
                <td>
                     <?php echo htmlspecialchars($resArray['SHIPTOCOUNTRYNAME'] ?? '', ENT_QUOTES); ?></td>
            </tr>
            <tr>
                <td colspan="2" class="header">
                     <input type="submit" value="Pay" />
                </td>
            </tr>
        </table>
    </center>
    </form>
</body>
</html>