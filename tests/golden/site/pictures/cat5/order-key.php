<?php
// A small record this site keeps for itself (its visitors' limits, its
// orders' keys): a JSON file outside the web folder that only the server's
// own user may read, one per kind and site, read and written under its
// lock. $change is handed the record to change and its answer is
// returned; a file that cannot be kept gives null. The order scripts load
// it from more than one file, so it is defined once.
if (!function_exists('locked_record')) {
function locked_record($kind, $root, $change)
{
    $file = rtrim(sys_get_temp_dir(), '/\\') . '/merxly-' . $kind . '-' . md5((string) realpath($root)) . '.json';
    $old_umask = umask(0077);
    $fp = @fopen($file, 'c+');
    umask($old_umask);
    if ($fp === false) return null;
    if (!flock($fp, LOCK_EX)) {
        fclose($fp);
        return null;
    }
    $known = json_decode((string) stream_get_contents($fp), true);
    $known = is_array($known) ? $known : [];
    $result = $change($known);
    ftruncate($fp, 0);
    rewind($fp);
    fwrite($fp, (string) json_encode($known));
    fflush($fp);
    flock($fp, LOCK_UN);
    fclose($fp);
    return $result;
}
}
// One order, placed once. Every order form carries a key the page made at
// random; the first post that carries it places the order, and every later
// one (a reload, a double click, the Back button, a replay) is shown the
// order already placed. The keys live in a small owner-only file outside
// the web folder, read and written under its lock: a key is claimed before
// anything is counted or charged, given back when the order is not placed
// (a declined card, a script that stops), and kept as placed with what the
// thank-you page shows.

// The site's record of order keys, changed under its lock; a claim whose
// script died without a word frees its key after ten minutes, and a placed
// order is remembered for a month.
function order_key_book($change)
{
    return locked_record('orders', dirname(__DIR__), function (&$known) use ($change) {
        $now = time();
        foreach ($known as $key => $entry) {
            $age = is_array($entry) ? $now - (int) ($entry['at'] ?? 0) : 0;
            if (!is_array($entry) || $age > 2592000 || (($entry['state'] ?? '') === 'claimed' && $age > 600)) {
                unset($known[$key]);
            }
        }
        return $change($known);
    });
}

// The key a post or an address names: 32 hexadecimal digits, else ''.
function order_key_named($value)
{
    return is_string($value) && preg_match('/^[0-9a-f]{32}$/D', $value) === 1 ? $value : '';
}

function order_key_entry($key)
{
    if ($key === '') return null;
    return order_key_book(function (&$known) use ($key) {
        return $known[$key] ?? null;
    });
}

// Claims the posted key for this request. A key already claimed or placed
// sends the shopper to that order's page; a key that cannot be kept stops
// the order, so a broken server never charges twice.
function order_key_claim($thanks)
{
    $key = order_key_named($_POST['order_key'] ?? null);
    if ($key === '') {
        http_response_code(400);
        header('Content-Type: text/plain; charset=UTF-8');
        echo "No order was placed: the order form was not complete. Please place the order from the order form.\n";
        exit;
    }
    $held = order_key_book(function (&$known) use ($key) {
        if (isset($known[$key])) return $known[$key];
        $known[$key] = ['state' => 'claimed', 'at' => time()];
        return false;
    });
    if ($held === null) {
        http_response_code(503);
        header('Content-Type: text/plain; charset=UTF-8');
        echo "No order was placed: this server cannot keep track of its orders just now. Please try again later.\n";
        exit;
    }
    if ($held !== false) {
        order_key_redirect($thanks, $key, true);
    }
    $GLOBALS['order_key'] = $key;
    // The order goes on when the shopper's browser gives up waiting, and
    // nothing is shown before it is placed or refused.
    ignore_user_abort(true);
    ob_start();
    register_shutdown_function(function () use ($key) {
        if (($GLOBALS['order_key'] ?? '') !== $key) return;
        order_key_book(function (&$known) use ($key) {
            if (($known[$key]['state'] ?? '') === 'claimed') unset($known[$key]);
        });
    });
}

function order_key_redirect($thanks, $key, $again)
{
    while (ob_get_level() > 0) ob_end_clean();
    http_response_code(303);
    header('Location: ' . $thanks . '?order=' . $key . ($again ? '&again=1' : ''));
    exit;
}

// The order is placed: its key is spent with what its page shows, and the
// shopper is sent there, so that reloading it posts nothing.
function order_key_placed($thanks, $shown)
{
    $key = $GLOBALS['order_key'] ?? '';
    // What the gateway's own code wrote on the way (Echo's word of success)
    // is shown on the thank-you page.
    $shown['said'] = trim((string) ob_get_contents());
    order_key_book(function (&$known) use ($key, $shown) {
        $known[$key] = ['state' => 'placed', 'at' => time(), 'shown' => $shown];
    });
    $GLOBALS['order_key'] = '';
    order_key_redirect($thanks, $key, false);
}

// A total of nothing is placed without asking a gateway to charge it.
function order_free()
{
    return abs((float) posted_text('total')) < 0.005;
}

// The thank-you page's order, fetched by its address; the cart the shopper
// held goes, every chunk of it. An order still being placed is looked at
// again in a moment; an unknown one is not shown.
function order_key_thanks()
{
    $key = order_key_named($_GET['order'] ?? null);
    $entry = order_key_entry($key);
    if (!is_array($entry)) {
        http_response_code(404);
        header('Content-Type: text/plain; charset=UTF-8');
        echo "This order is not known here.\n";
        exit;
    }
    if (($entry['state'] ?? '') !== 'placed') {
        header('Content-Type: text/html; charset=UTF-8');
        header('Refresh: 2');
        echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Your order</title></head><body>\n";
        echo "<p>Your order is being placed. This page shows it in a moment.</p>\n</body></html>\n";
        exit;
    }
    foreach (array_merge([''], range(1, 20)) as $chunk) {
        $name = 'NewMxc2' . $chunk;
        if ($chunk === '' || isset($_COOKIE[$name])) setcookie($name, '', time() - 3600, '/');
    }
    return is_array($entry['shown'] ?? null) ? $entry['shown'] : [];
}

// The note a post of an order already placed is shown on its page.
function order_key_again_note($number)
{
    if (!isset($_GET['again'])) return '';
    return '<p class="OrderPlacedAgain">This order was already placed' . ($number !== '' ? ' (order number ' . htmlspecialchars((string) $number) . ')' : '')
        . '. It was not placed or charged again.</p>';
}
?>
