// One order, placed once. Every order form carries its cart's key; the
// first post that carries it places the order, and every later one (a
// reload, a double click, the Back button, a replay) is shown the order
// already placed. Each key has a record of its own in the site's records
// (its folder named by the key's first two digits), so claiming, placing
// and looking up cost the same whatever the number of orders kept. The
// script that claims a key holds the lock of the key's record for as long
// as it runs: a second post that finds the lock taken is told the order is
// being placed, and when the script ends without placing the order (a
// declined card, a gateway that timed out, a script that died) the system
// frees the lock at once. A placed order is remembered for a month.

// The key a post or an address names: 32 hexadecimal digits, else ''.
function order_key_named($value)
{
    return is_string($value) && preg_match('/^[0-9a-f]{32}$/D', $value) === 1 ? $value : '';
}

function order_key_folder($key)
{
    return 'orders/' . substr($key, 0, 2);
}

// What is known of a key, writing nothing: null when nothing, ['state' =>
// 'claimed'] while a script places it, the placed order's record, or false
// when its record cannot be read (logged).
function order_key_entry($key)
{
    if ($key === '') return null;
    $file = dirname(__DIR__) . '/order-records/' . order_key_folder($key) . '/' . $key . '.php';
    $opened = record_open($file, LOCK_SH | LOCK_NB);
    if ($opened === null) return false;
    if ($opened[0] === 'missing') return null;
    if ($opened[0] === 'held') return ['state' => 'claimed'];
    [$fp, $text] = $opened;
    fclose($fp);
    $entry = record_decode($text);
    if ($entry === null) {
        error_log('order records: ' . $file . ' is not a record this site wrote; it is left as it is');
        return false;
    }
    return ($entry['state'] ?? '') === 'placed' ? $entry : null;
}

function order_key_unkept()
{
    http_response_code(503);
    header('Content-Type: text/plain; charset=UTF-8');
    echo "No order was placed: this server cannot keep track of its orders just now. Please try again later.\n";
    exit;
}

// Takes the lock of the key's record for this script: the handle, 'held'
// when another script holds it or the order is placed, null when the
// record cannot be kept (logged).
function order_key_lock($key)
{
    $folder = record_folder(dirname(__DIR__), order_key_folder($key));
    if ($folder === null) return null;
    $file = $folder . '/' . $key . '.php';
    for ($tries = 0; $tries <= 50; $tries++) {
        // Pages that keep reading it: the last try waits its turn.
        $opened = record_open($file, $tries < 50 ? LOCK_EX | LOCK_NB : LOCK_EX);
        if ($opened === null) return null;
        if ($opened[0] === 'held') {
            // Only a script that claimed the key holds its lock alone; a
            // page that reads it shares the lock for a moment.
            $probe = @fopen($file, 'r');
            $shared = $probe !== false && flock($probe, LOCK_SH | LOCK_NB);
            if ($probe !== false) fclose($probe);
            if (!$shared) return 'held';
            usleep(2000);
            continue;
        }
        [$fp, $text] = $opened;
        $entry = record_decode($text);
        if ($entry === null) {
            fclose($fp);
            error_log('order records: ' . $file . ' is not a record this site wrote; it is left as it is');
            return null;
        }
        if (($entry['state'] ?? '') === 'placed') {
            fclose($fp);
            return 'held';
        }
        return [$fp, $file];
    }
    return null;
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
    // A key already placed, or being placed, is only looked up: a repeat
    // post shares the lock with the pages that read it and writes nothing.
    $known = order_key_entry($key);
    if ($known === false) order_key_unkept();
    if (is_array($known)) order_key_redirect($thanks, $key, true);
    $held = order_key_lock($key);
    if ($held === null) order_key_unkept();
    if ($held === 'held') order_key_redirect($thanks, $key, true);
    $GLOBALS['order_key'] = $key;
    $GLOBALS['order_key_held'] = $held;
    // The order goes on when the shopper's browser gives up waiting, and
    // nothing is shown before it is placed or refused.
    ignore_user_abort(true);
    ob_start();
    // Not placed: the empty record goes, and with its lock the claim.
    register_shutdown_function(function () use ($key) {
        if (($GLOBALS['order_key'] ?? '') !== $key) return;
        [$fp, $file] = $GLOBALS['order_key_held'];
        if (fstat($fp)['size'] === 0) @unlink($file);
        fclose($fp);
        $GLOBALS['order_key'] = '';
    });
}

function order_key_redirect($thanks, $key, $again)
{
    while (ob_get_level() > 0) ob_end_clean();
    http_response_code(303);
    header('Location: ' . $thanks . '?order=' . $key . ($again ? '&again=1' : ''));
    exit;
}

// Removes a few orders placed more than 30 days ago: each placed order is
// listed under the day it was placed, and each write takes at most eight
// from the oldest day past the month, so the work stays small however many
// have piled up. A day that cannot be emptied (something else was put in
// it) is passed over, so the days after it are still pruned.
function order_key_prune($root)
{
    $days = $root . '/order-records/placed';
    $oldest = date('Ymd', time() - 30 * 86400);
    $names = @scandir($days);
    if (!is_array($names)) return;
    foreach ($names as $day) {
        if (preg_match('/^[0-9]{8}$/D', $day) !== 1 || strcmp($day, $oldest) >= 0) continue;
        $folder = $days . '/' . $day;
        $list = @opendir($folder);
        if ($list === false) continue;
        $taken = 0;
        while ($taken < 8 && ($name = readdir($list)) !== false) {
            if (preg_match('/^([0-9a-f]{32})\.php$/D', $name, $found) !== 1) continue;
            @unlink($root . '/order-records/' . order_key_folder($found[1]) . '/' . $name);
            @unlink($folder . '/' . $name);
            $taken++;
        }
        closedir($list);
        if ($taken === 0) {
            @unlink($folder . '/index.html');
            if (!@rmdir($folder)) continue;
        }
        return;
    }
}

// The order is placed: its key is spent with what its page shows, and the
// shopper is sent there, so that reloading it posts nothing.
function order_key_placed($thanks, $shown)
{
    $key = $GLOBALS['order_key'] ?? '';
    // What the gateway's own code wrote on the way (Echo's word of success)
    // is shown on the thank-you page.
    $shown['said'] = trim((string) ob_get_contents());
    [$fp, $file] = $GLOBALS['order_key_held'];
    $root = dirname(__DIR__);
    if (record_write($file, ['state' => 'placed', 'at' => time(), 'shown' => $shown])) {
        $day = record_folder($root, 'placed/' . date('Ymd'));
        $old_umask = umask(0077);
        $listed = $day !== null && @file_put_contents($day . '/' . $key . '.php', '') !== false;
        umask($old_umask);
        if (!$listed) {
            error_log('order records: the order ' . $key . ' is kept, but not listed for removal after a month');
        }
        order_key_prune($root);
    } else {
        error_log('order records: the order ' . $key . ' was placed, but its key could not be spent: a repeat of its post is placed again');
    }
    fclose($fp);
    $GLOBALS['order_key'] = '';
    order_key_redirect($thanks, $key, false);
}

// A total of nothing is placed without asking a gateway to charge it.
function order_free()
{
    return abs((float) posted_text('total')) < 0.005;
}

// The thank-you page's order, fetched by its address. The cart goes, every
// chunk of it and its key, only when the cart the browser sends still
// carries this order's key: an old thank-you page or someone else's link
// leaves the shopper's cart alone. An order still being placed is looked
// at again in a moment; an unknown one is not shown.
function order_key_thanks()
{
    $key = order_key_named($_GET['order'] ?? null);
    $entry = order_key_entry($key);
    if ($entry === false) {
        http_response_code(503);
        header('Content-Type: text/plain; charset=UTF-8');
        echo "This order cannot be shown just now. Please try again later.\n";
        exit;
    }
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
    $GLOBALS['order_key_placed_at'] = (int) ($entry['at'] ?? 0);
    $cart_key = $_COOKIE['@@cookieName:php@@' . 'Key'] ?? null;
    if (is_string($cart_key) && hash_equals($key, $cart_key)) {
        $GLOBALS['order_key_cart_emptied'] = true;
        foreach (array_merge(['', 'Key', 'KeyWas'], range(1, 20)) as $chunk) {
            $name = '@@cookieName:php@@' . $chunk;
            if ($chunk === '' || isset($_COOKIE[$name])) setcookie($name, '', time() - 3600, '@@cookiePath:php@@');
        }
        // An order form of this cart still open in another window may be
        // sent yet: it is told the order was placed, never that its cart
        // changed.
        setcookie('@@cookieName:php@@' . 'Placed', $key, 0, '@@cookiePath:php@@');
    } elseif (in_array($key, explode('.', (string) ($_COOKIE['@@cookieName:php@@' . 'KeyWas'] ?? '')), true)) {
        order_key_cart_keep_rest(is_array($entry['shown'] ?? null) ? $entry['shown'] : []);
    }
    return is_array($entry['shown'] ?? null) ? $entry['shown'] : [];
}

// The cart grew from the order's own while the order was being placed (a
// line added or changed in another window): the lines the order placed
// leave it, the rest stay, under a key of their own that the next page
// makes. The cookie is read as the browser sent it, each field escaped as
// the cart script escapes it, and written back in the cart's chunks.
function order_key_cart_keep_rest($shown)
{
    $name = '@@cookieName:php@@';
    $raw = [];
    foreach (explode(';', (string) ($_SERVER['HTTP_COOKIE'] ?? '')) as $piece) {
        $pair = explode('=', trim($piece), 2);
        if (count($pair) === 2) $raw[$pair[0]] = $pair[1];
    }
    $text = '';
    for ($c = 0; $c <= 20 && isset($raw[$name . ($c == 0 ? '' : $c)]); $c++) $text .= $raw[$name . ($c == 0 ? '' : $c)];
    $fields = explode('^~^', $text);
    if (count($fields) < 6) return;
    $decoded = function ($field) {
        for ($pass = 0; $pass < 2; $pass++) {
            $field = preg_replace_callback('/%u([0-9A-Fa-f]{4})|%([0-9A-Fa-f]{2})/', function ($m) {
                $point = hexdec($m[1] !== '' ? $m[1] : $m[2]);
                if ($point < 0x80) return chr($point);
                if ($point < 0x800) return chr(0xC0 | $point >> 6) . chr(0x80 | $point & 0x3F);
                return chr(0xE0 | $point >> 12) . chr(0x80 | ($point >> 6) & 0x3F) . chr(0x80 | $point & 0x3F);
            }, $field);
        }
        return $field;
    };
    $placed = [];
    foreach (($shown['n'] ?? []) as $i => $item) {
        if (is_string($item) && $item !== '') $placed[] = $item . '^~^' . (string) (($shown['q'] ?? [])[$i] ?? '');
    }
    $header = implode('^~^', array_slice($fields, 0, 5)) . '^~^';
    $kept = [];
    $removed = false;
    for ($at = 5; $at + @@fieldsPerLine:jsnum@@ <= count($fields); $at += @@fieldsPerLine:jsnum@@) {
        $line = array_slice($fields, $at, @@fieldsPerLine:jsnum@@);
        $which = array_search($decoded($line[0]) . '^~^' . $decoded($line[4]), $placed, true);
        if ($which !== false) {
            unset($placed[$which]);
            $removed = true;
        } else {
            $kept[] = implode('^~^', $line) . '^~^';
        }
    }
    if (!$removed) return;
    $chunks = [];
    $chunk = $header;
    foreach ($kept as $line) {
        if (strlen($name . (count($chunks) == 0 ? '' : count($chunks))) + strlen($chunk) + strlen($line) > 3800 && $chunk !== (count($chunks) == 0 ? $header : '')) {
            $chunks[] = $chunk;
            $chunk = '';
        }
        $chunk .= $line;
    }
    $chunks[] = $chunk;
    for ($c = 0; $c <= 20; $c++) {
        $chunk_name = $name . ($c == 0 ? '' : $c);
        if ($kept !== [] && $c < count($chunks)) setrawcookie($chunk_name, $chunks[$c], time() + 7 * 24 * 3600, '@@cookiePath:php@@');
        elseif (isset($raw[$chunk_name])) setcookie($chunk_name, '', time() - 3600, '@@cookiePath:php@@');
    }
    setcookie($name . 'Key', '', time() - 3600, '@@cookiePath:php@@');
    setcookie($name . 'KeyWas', '', time() - 3600, '@@cookiePath:php@@');
}

// The note a post of an order already placed is shown on its page: within
// ten minutes of placing it the repeat was most likely the shopper's own
// double click or reload, and is told so calmly.
function order_key_again_note($number)
{
    if (!isset($_GET['again'])) return '';
    if (time() - (int) ($GLOBALS['order_key_placed_at'] ?? 0) <= 600) {
        return '<p class="OrderPlacedAgain">Your order was received once.</p>';
    }
    return '<p class="OrderPlacedAgain">This order was already placed' . ($number !== '' ? ' (order number ' . htmlspecialchars((string) $number) . ')' : '')
        . '. It was not placed or charged again.</p>';
}
?>
