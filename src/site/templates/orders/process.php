<?php
// An order is a POST that carries lines. Anything else - a visit, a HEAD, a
// PUT, an empty post, a post the server cut off for its size, a forged heap
// of rows - is answered here, before a number is taken, a card charged or a
// mail sent.
function order_refusal()
{
    if (($_SERVER['REQUEST_METHOD'] ?? '') !== 'POST') {
        return [405, 'Orders are placed from the order form.'];
    }
    $limit = trim((string) ini_get('post_max_size'));
    $bytes = (int) $limit;
    $unit = strtoupper(substr($limit, -1));
    if ($unit === 'K') $bytes *= 1024;
    if ($unit === 'M') $bytes *= 1048576;
    if ($unit === 'G') $bytes *= 1073741824;
    if ($bytes > 0 && (int) ($_SERVER['CONTENT_LENGTH'] ?? 0) > $bytes) {
        return [413, 'No order was placed: the order was too large.'];
    }
    $names = $_POST['n'] ?? null;
    $lines = 0;
    if (is_array($names)) {
        foreach ($names as $key => $name) {
            if (!is_int($key) || $key < 0 || !is_string($name) || trim($name) === '') continue;
            $quantity = $_POST['q'][$key] ?? '';
            if (!is_string($quantity) || preg_match('/^[1-9][0-9]{0,3}$/D', $quantity) !== 1) {
                return [400, 'No order was placed: a quantity was not a whole number from 1 to 9999.'];
            }
            if (++$lines > 500) {
                return [413, 'No order was placed: the order held too many lines.'];
            }
        }
    }
    if ($lines === 0) {
        return [400, 'No order was placed: the order held no items.'];
    }
    return null;
}
$order_refused = order_refusal();
if ($order_refused !== null) {
    http_response_code($order_refused[0]);
    if ($order_refused[0] === 405) header('Allow: POST');
    header('Content-Type: text/plain; charset=UTF-8');
    echo $order_refused[1], "\n";
    exit;
}
?>
<?php
@@guard:fragment@@@@postedText:fragment@@@@cardsMasked:fragment@@?>
@@priceCheck:fragment@@
@@orderKey:fragment@@
@@directPayment:fragment@@<?php 
@@helpers:fragment@@@@mailHelpers:fragment@@@@printerCheck:fragment@@@@recording:fragment@@?> 
@@page:fragment@@