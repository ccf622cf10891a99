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
// The server's own count of an order. The browser's cart holds prices,
// shipping and coupons where a shopper can change them; here the order is
// rebuilt from the posted item numbers and quantities alone, priced from the
// price book the publish wrote and counted by the same rules as the cart
// pages. An order whose total differs is not recorded, charged or mailed.

// Cents as the cart pages round them (half a cent up), not as PHP's round()
// does: both must land on the same cent.
function price_book_round($amount) {
    return floor($amount * 100 + 0.5) / 100;
}

function price_book_money($amount) {
    return number_format(price_book_round($amount), 2, '.', '');
}

// A unit cost as the shop priced it: in cents, or with every decimal it was
// given when it has more (0.335 stays 0.335, which times the quantity makes
// the line the server counted).
function price_book_unit($amount) {
    $money = price_book_money($amount);
    return abs((float) $money - $amount) < 0.0000001 ? $money : rtrim(rtrim(sprintf('%.10F', $amount), '0'), '.');
}

// The book and the folder it lies in: beside the order script, or in the
// site's root folder above it.
function price_book_load() {
    foreach ([__DIR__, dirname(__DIR__)] as $folder) {
        $file = $folder . '/price-book.php';
        if (is_file($file)) {
            $book = include $file;
            if (is_array($book)) {
                return [$book, $folder];
            }
        }
    }
    return [null, ''];
}

// While a publish puts a category in place, the book holds the category's
// old lines and rules and its new ones, since the swap and the book's
// writes cannot be one step; the category's own record, which moves with
// its pages, names the edition they are, so the book takes the old lines
// and rules alone until the new pages are in place and the new ones alone
// from then on. A record that cannot be read leaves the book taking both.
// The book names the category's items ('narrow'): the earlier lines of
// another category, whose pages offer two figures side by side, stay
// taken. A book of an older release names none, and every earlier line is
// the category's.
function price_book_swap($book, $folder) {
    $swap = $book['narrow'] ?? $book['swap'] ?? null;
    if (!is_array($swap) || !is_string($swap['folder'] ?? null) || !is_string($swap['edition'] ?? null)) {
        return $book;
    }
    $own = null;
    if (is_array($swap['items'] ?? null)) {
        $own = [];
        foreach ($swap['items'] as $name) {
            $own[(string) $name] = true;
        }
    }
    $record = $folder . '/' . $swap['folder'] . '/.merxly-cart-lines';
    $text = is_file($record) && is_readable($record) ? file_get_contents($record) : false;
    if (!is_string($text)) {
        return $book;
    }
    $names = $book['categories'][$swap['folder']] ?? null;
    $placed = strpos($text, '"edition":"' . $swap['edition'] . '"') !== false;
    $taken = [];
    $others = [];
    foreach (is_array($book['was'] ?? null) ? $book['was'] : [] as $earlier) {
        $name = is_array($earlier) ? (string) ($earlier['n'] ?? '') : '';
        if ($own !== null && !isset($own[$name])) {
            $others[] = $earlier;
        } elseif (!$placed && $name !== '' && !isset($taken[$name])) {
            $book['items'][$name] = $earlier;
            $taken[$name] = true;
        }
    }
    if ($others === []) {
        unset($book['was']);
    } else {
        $book['was'] = $others;
    }
    if (is_array($names) && $names !== []) {
        $book['categories'][$swap['folder']] = [$placed ? end($names) : reset($names)];
    }
    return $book;
}

// The money rules of the order form that posted the order. While a publish
// writes the shop's categories one after another, and after one stopped
// part-way, each category sells by the rules its pages on disk were made
// with: its order form names them, and the book takes only a name it
// holds for the category of this script; a form that names none of them
// is counted by the category's first.
function price_book_rules($book) {
    $names = $book['categories'][basename(__DIR__)] ?? null;
    if (!is_array($names) || $names === []) {
        return $book;
    }
    $posted = posted_text('rules');
    $name = in_array($posted, $names, true) ? $posted : $names[0];
    $rules = $book['rules'][$name] ?? null;
    return is_array($rules) ? array_replace($book, $rules) : $book;
}

// An ad-hoc line's item number carries its price and signature:
// "number|cost|ship|signature", signed over number, description, cost and
// shipping with the site's secret.
function price_book_adhoc($book, $name, $description) {
    $secret = (string) ($book['adhocSecret'] ?? '');
    $parts = explode('|', $name);
    if ($secret === '' || count($parts) !== 4) {
        return null;
    }
    [$number, $cost, $ship, $signature] = $parts;
    $number_re = '/^-?(0|[1-9][0-9]*)(\.[0-9]+)?$/D';
    if (!preg_match($number_re, $cost) || !preg_match($number_re, $ship)) {
        return null;
    }
    $expected = hash_hmac('sha256', $number . "\n" . $description . "\n" . $cost . "\n" . $ship, $secret);
    if (!hash_equals($expected, strtolower($signature))) {
        return null;
    }
    return ['n' => $number, 'd' => $description, 'c' => (float) $cost, 's' => (float) $ship];
}

// The book's line for an item number. While a publish writes the shop's
// pages the book also holds the lines its pages offered before ('was'): a
// line posted at the price of one of those is priced as it, so a page not
// yet written again still sells; the book the publish ends with has none.
function price_book_item($book, $name, $key) {
    $item = $book['items'][$name] ?? null;
    $cost = $_POST['c'][$key] ?? null;
    // Order forms without shipping per item post none.
    $ship = $_POST['s'][$key] ?? null;
    if (!is_array($book['was'] ?? null) || !is_string($cost) || !is_numeric($cost)) {
        return $item;
    }
    $priced = function ($line) use ($cost, $ship) {
        return abs($line['c'] - (float) $cost) < 0.0000001
            && (!is_string($ship) || !is_numeric($ship) || abs($line['s'] - (float) $ship) < 0.0000001);
    };
    if (is_array($item) && $priced($item)) {
        return $item;
    }
    foreach ($book['was'] as $earlier) {
        if (is_array($earlier) && (string) ($earlier['n'] ?? '') === $name && $priced($earlier)) {
            return $earlier;
        }
    }
    return $item;
}

// The posted lines priced from the book, or null when one is not the
// shop's: an unknown item number, a badly signed ad-hoc line, a quantity
// that is not a whole number from 1 to 9,999.
function price_book_lines($book) {
    $names = $_POST['n'] ?? null;
    $quantities = $_POST['q'] ?? null;
    $descriptions = $_POST['d'] ?? [];
    if (!is_array($names) || !is_array($quantities) || count($names) > 500) {
        return null;
    }
    $lines = [];
    foreach ($names as $key => $name) {
        // The mail and the pages read the rows by number: a row under any
        // other key would be charged but never shown.
        if (!is_string($name) || !is_int($key) || $key < 0) {
            return null;
        }
        if ($name === '') {
            continue;
        }
        $quantity = $quantities[$key] ?? '';
        if (!is_string($quantity) || !preg_match('/^[1-9][0-9]{0,3}$/', $quantity)) {
            return null;
        }
        $item = price_book_item($book, $name, $key);
        if (is_array($item)) {
            $item['n'] = $name;
        } else {
            $description = is_array($descriptions) ? ($descriptions[$key] ?? '') : '';
            $item = price_book_adhoc($book, $name, is_string($description) ? $description : '');
        }
        if ($item === null) {
            return null;
        }
        $lines[] = ['key' => $key, 'item' => $item, 'q' => (int) $quantity];
    }
    return $lines;
}

// A line's name as the shop's pages wrote it and as a cart gives it back,
// so the two compare: the cart unescapes a line's text each time it reads
// its cookie, and a browser posts a line break as CR LF, so both are read
// unescaped to the end, each run of blanks one space. A pull-down's line
// ends in its own price (" @ $12.00"), which is the price's to differ, not
// the name's.
function price_book_line_name($text, $cost) {
    for ($round = 0; $round < 20; $round++) {
        $unescaped = preg_replace_callback('/%u([0-9A-Fa-f]{4})|%([0-9A-Fa-f]{2})/', function ($found) {
            $code = hexdec(isset($found[2]) ? $found[2] : $found[1]);
            if ($code >= 0xD800 && $code <= 0xDFFF) {
                return $found[0];
            }
            if ($code < 0x80) {
                return chr($code);
            }
            if ($code < 0x800) {
                return chr(0xC0 | $code >> 6) . chr(0x80 | $code & 0x3F);
            }
            return chr(0xE0 | $code >> 12) . chr(0x80 | $code >> 6 & 0x3F) . chr(0x80 | $code & 0x3F);
        }, $text);
        if ($unescaped === null || $unescaped === $text) {
            break;
        }
        $text = $unescaped;
    }
    $text = trim((string) preg_replace('/[ \t\n\r\x0B\x0C]+/', ' ', $text));
    $at = strrpos($text, ' @ ');
    if ($at !== false && is_numeric($cost)
        && preg_match('/-?[0-9]+(?:\.[0-9]*)?$/', substr($text, $at + 3), $price) === 1
        && abs((float) $price[0] - (float) $cost) < 0.0000001) {
        $text = rtrim(substr($text, 0, $at));
    }
    return $text;
}

// Whether a posted line under an item number the book holds is none of the
// lines the book holds under it, neither by its name nor by its price: the
// line of another shop whose cart shares this shop's cookie (two shops on
// one host), not this shop's line at a price changed since it went into the
// cart, nor a product renamed since.
function price_book_foreign($book, $name, $description, $cost) {
    $entries = is_array($book['items'][$name] ?? null) ? [$book['items'][$name]] : [];
    foreach (is_array($book['was'] ?? null) ? $book['was'] : [] as $earlier) {
        if (is_array($earlier) && (string) ($earlier['n'] ?? '') === $name) {
            $entries[] = $earlier;
        }
    }
    // A line that posts no name or no price differs in neither.
    $posted = price_book_line_name($description, $cost);
    if ($posted === '' || !is_numeric($cost)) {
        return false;
    }
    foreach ($entries as $entry) {
        if (abs((float) $entry['c'] - (float) $cost) < 0.0000001) {
            return false;
        }
        if (price_book_line_name((string) $entry['d'], (string) $entry['c']) === $posted) {
            return false;
        }
    }
    return $entries !== [];
}

// The posted lines this shop does not sell, as their descriptions: an item
// number the book lacks and no good ad-hoc line, or one whose line the book
// holds neither by its name nor by its price, as a cart of another shop on
// the same web site holds them.
function price_book_strangers($book) {
    $names = $_POST['n'] ?? null;
    $descriptions = $_POST['d'] ?? [];
    $costs = $_POST['c'] ?? [];
    $strangers = [];
    if (!is_array($names)) {
        return $strangers;
    }
    foreach (array_slice($names, 0, 500, true) as $key => $name) {
        if (!is_string($name) || $name === '') {
            continue;
        }
        $description = is_array($descriptions) && is_string($descriptions[$key] ?? null) ? $descriptions[$key] : '';
        $cost = is_array($costs) && is_string($costs[$key] ?? null) ? $costs[$key] : '';
        $unknown = !is_array(price_book_item($book, $name, $key)) && price_book_adhoc($book, $name, $description) === null;
        if ($unknown || price_book_foreign($book, $name, $description, $cost)) {
            $strangers[] = trim(strip_tags($description)) !== '' ? trim(strip_tags($description)) : $name;
        }
    }
    return $strangers;
}

// Digits without their leading zeros, padded with zeros to a width: a
// date's parts as the cart pages compare them.
function price_book_padded($digits, $width) {
    return str_pad(ltrim($digits, '0') === '' ? '0' : ltrim($digits, '0'), $width, '0', STR_PAD_LEFT);
}

// The line of the coupon list that holds the code, as its fields, or null
// when the list holds no such code.
function price_book_coupon_listed($book, $folder, $code) {
    $rules = $book['coupons'] ?? [];
    if (empty($rules['on']) || $code === '') {
        return null;
    }
    $text = coupon_list_text($folder);
    foreach (preg_split('/[\r\n]+/', $text) as $line) {
        $fields = explode(',', trim($line));
        if (count($fields) < 4 || $fields[0] !== $code) {
            continue;
        }
        return $fields;
    }
    return null;
}

// The coupon the order names, as the coupon list holds it today:
// [code, type, value], or null when it names none, an unknown or an expired
// one. A coupon is good through its expiry day wherever the shopper is: the
// cart pages judge the day where the browser is, so the server takes it
// until that day has ended in the last time zone (UTC-12), whatever its
// own clock's zone.
function price_book_coupon($book, $folder, $code) {
    $fields = price_book_coupon_listed($book, $folder, $code);
    if ($fields === null) {
        return null;
    }
    $date = explode('/', trim($fields[3]));
    if (count($date) !== 3 || !ctype_digit($date[0]) || !ctype_digit($date[1]) || !ctype_digit($date[2])) {
        return null;
    }
    $expiry = price_book_padded($date[2], 4) . '-' . price_book_padded($date[0], 2) . '-'
            . price_book_padded($date[1], 2);
    if (gmdate('Y-m-d', time() - 12 * 3600) > $expiry) {
        return null;
    }
    return [$fields[0], trim($fields[1]), (float) trim($fields[2])];
}

// The tier an amount or count falls in: each bound is the last value of
// its tier, and the last tier has no upper bound.
function price_book_tier($bounds, $measure) {
    foreach ($bounds as $tier => $bound) {
        if ($measure <= $bound) {
            return $tier;
        }
    }
    return count($bounds);
}

// The shipping of the chosen method, [method, cost], or null when the
// order names no method the rules know: the shopper's choice is never
// guessed from a cost (pick-up and a paid method may both cost 0).
function price_book_shipping($book, $lines, $measure, $chosen, $posted) {
    $rules = $book['shipping'];
    if (!empty($rules['perItem'])) {
        $cost = 0;
        foreach ($lines as $line) {
            $cost += $line['item']['s'] * $line['q'];
        }
        return ['', $cost];
    }
    $methods = $rules['methods'] ?? [];
    $mode = $rules['mode'] ?? 'none';
    $default = (float) ($rules['default'] ?? 0);
    if ($default == 999) {
        $default = 0;
    }
    if ($mode === 'none' || count($methods) === 0) {
        return ['', abs($posted) < 0.005 ? 0 : $default];
    }
    $tier = price_book_tier($rules['bounds'] ?? [], $measure);
    $cost_of = function ($method) use ($methods, $mode, $tier) {
        return (float) ($mode === 'flat' ? $methods[$method]['flat'] : ($methods[$method]['tiers'][$tier] ?? 0));
    };
    return isset($methods[$chosen]) ? [$chosen, $cost_of($chosen)] : null;
}

// The order counted as the checkout page counts it, each line in the cents
// the pages show it in, so the figures they show add up to the total; null
// when it names no shipping method the shop offers.
function price_book_count($book, $folder, $lines) {
    $total = 0;
    $quantity = 0;
    foreach ($lines as $line) {
        $total += price_book_round($line['item']['c'] * $line['q']);
        $quantity += $line['q'];
    }
    $fee = 0;
    if (($book['fee'] ?? null) !== null && $total > 0) {
        $fee = (float) $book['fee'];
        $total += $fee;
    }
    $discount = 0;
    $rule = $book['discount'] ?? ['mode' => 'none', 'steps' => []];
    foreach ($rule['steps'] as $step) {
        $tested = $rule['mode'] === 'quantity' ? $quantity : $total;
        if ($tested > $step['start']) {
            $discount = $step['share'] != 0 ? $total * $step['share'] : $step['off'];
        }
    }
    if (!($discount > 0)) {
        $discount = 0;
    }
    // A coupon never makes the order dearer: it stands in for the rule only
    // where it takes off as much or more, and the mail names it only then.
    $coupon = price_book_coupon($book, $folder, rawurldecode(posted_text('coupon')));
    $off = 0;
    if ($coupon !== null && $coupon[2] > 0) {
        if ($coupon[1] === '1') {
            $off = $coupon[2];
        } elseif ($coupon[1] === '2') {
            $off = $total * ($coupon[2] / 100);
        }
    }
    if ($off > 0 && $off >= $discount) {
        $discount = $off;
    } else {
        $coupon = null;
    }
    // In whole cents, and never more than the order in whole cents: the
    // total left is never below 0.00, and an order all taken off leaves
    // none of a half cent to ship and tax.
    $discount = price_book_round($discount);
    if ($discount > price_book_round($total)) {
        $discount = price_book_round($total);
    }
    if ($discount > 0) {
        $total = price_book_round($total) - $discount;
    }

    $shipped = price_book_shipping($book, $lines,
        ($book['shipping']['mode'] ?? '') === 'count' ? $quantity : $total,
        posted_text('ship_type_name'), (float) posted_text('shiptotal'));
    if ($shipped === null) {
        return null;
    }
    [$method, $shipping] = $shipped;

    $tax = 0;
    $rules = $book['tax'] ?? ['on' => false];
    if (!empty($rules['on'])) {
        $tax = $total * ($rules['rate'] / 100);
        $regions = $rules['regions'];
        // The region is the shopper's own choice; the page that posts the
        // order says whether it chose a taxed one by charging tax.
        if (is_array($regions)) {
            $region = $_POST['X1'] ?? null;
            $taxed = is_string($region) ? in_array($region, $regions, true)
                                        : count($regions) > 0 && (float) posted_text('saletotal') > 0;
            if (!$taxed) {
                $tax = 0;
            }
        }
        if (!($tax > 0)) {
            $tax = 0;
        }
    }
    if ($total > 0) {
        $total += $shipping + $tax;
    }
    return ['total' => $total, 'fee' => $fee, 'discount' => $discount, 'coupon' => $coupon,
            'method' => $method, 'shipping' => $shipping, 'tax' => $tax];
}

// The shopper's cart page beside the order script, '' when there is none.
function price_book_cart_page() {
    foreach (['viewcart.php', 'viewcart.html', 'viewcart.htm'] as $page) {
        if (is_file(__DIR__ . '/' . $page)) {
            return $page;
        }
    }
    return '';
}

// The order is refused and the cart left as it is in the browser; the page
// leads back to it and names the lines the shop does not sell or, when the
// shop counted the order, says what it counted.
function price_book_refuse($counted = null, $strangers = []) {
    http_response_code(409);
    header('Content-Type: text/html; charset=UTF-8');
    $cart = price_book_cart_page();
    echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Your cart changed</title></head><body>\n";
    echo "<h1>Your cart changed</h1>\n";
    echo "<p>The prices or the lines of your cart are not those of the shop any more, so nothing was ordered or charged. Please look at your cart again and place the order from there.</p>\n";
    if ($strangers !== []) {
        echo '<p class="OrderNotSoldHere">These lines of your cart are not sold in this shop: ' . htmlspecialchars(implode('; ', $strangers)) . ".</p>\n";
    } elseif (is_array($counted)) {
        echo '<p class="OrderCounted">The shop counts this order at ' . htmlspecialchars(price_book_money($counted['total'])) . '; the order form sent '
            . htmlspecialchars(trim(posted_text('total'))) . ".</p>\n";
    }
    if ($cart !== '') {
        echo '<p><a href="' . htmlspecialchars($cart) . "\">Back to your cart</a></p>\n";
    }
    echo "</body></html>\n";
    exit;
}

// Unknown coupon codes named in orders are coupon guesses like those of the
// coupon check, counted against the order's cart (its order key) and its
// address; past either limit the order is refused, and the shopper is told
// to wait, never that a good code is wrong. A code the list holds is no
// guess, expired or not: an order that names one is refused only where its
// own cart has used its guesses up, never for another cart's guesses.
function price_book_coupon_tries($book, $folder) {
    $code = rawurldecode(posted_text('coupon'));
    if (empty($book['coupons']['on']) || $code === '' || $code === '0') {
        return;
    }
    $unknown = price_book_coupon_listed($book, $folder, $code) === null;
    // An unknown code is counted in the same step that asks the limit, as
    // the coupon check does.
    $allowed = coupon_tries(dirname(__DIR__), posted_text('order_key'), $unknown, $unknown);
    if ($allowed !== true) {
        http_response_code(429);
        header('Content-Type: text/html; charset=UTF-8');
        header('Retry-After: 3600');
        $cart = price_book_cart_page();
        echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>No order was placed</title></head><body>\n";
        echo "<h1>No order was placed</h1>\n";
        echo "<p>too many coupon tries from this address; try again in an hour</p>\n";
        if ($cart !== '') {
            echo '<p><a href="' . htmlspecialchars($cart) . "\">Back to your cart</a></p>\n";
        }
        echo "</body></html>\n";
        exit;
    }
}

function price_book_missing() {
    http_response_code(500);
    header('Content-Type: text/html; charset=UTF-8');
    echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>No orders</title></head><body>\n";
    echo "<h1>This shop cannot take orders: its price list is missing</h1>\n";
    echo "<p>Nothing was ordered or charged. Please let the shop know.</p>\n";
    echo "</body></html>\n";
    exit;
}

// Checks the posted order against the price book and leaves in the post the
// server's figures, which the order script then records, charges and mails.
function price_book_check() {
    [$book, $folder] = price_book_load();
    if ($book === null) {
        // Order scripts placed without the price list the publish writes
        // beside them: there is nothing to price against, so nothing is
        // taken on the browser's word.
        price_book_missing();
    }
    $book = price_book_rules(price_book_swap($book, $folder));
    // Lines this shop does not sell are named before anything is counted:
    // a total the shopper never saw would tell them nothing.
    $strangers = price_book_strangers($book);
    if ($strangers !== []) {
        price_book_refuse(null, $strangers);
    }
    $lines = price_book_lines($book);
    if ($lines === null || count($lines) === 0) {
        price_book_refuse();
    }
    price_book_coupon_tries($book, $folder);
    $order = price_book_count($book, $folder, $lines);
    $posted = trim(posted_text('total'));
    if ($order === null || !is_numeric($posted) || abs((float) $posted - price_book_round($order['total'])) > 0.0101) {
        price_book_refuse($order);
    }
    // The lines as the cart names them, which the order's thank-you page
    // takes out of the cart.
    $GLOBALS['price_book_cart_names'] = $_POST['n'];
    foreach (['n', 'd', 'c', 's', 'q'] as $field) {
        if (!is_array($_POST[$field] ?? null)) {
            $_POST[$field] = [];
        }
    }
    foreach ($lines as $line) {
        // An ad-hoc line is recorded under the merchant's own number, without
        // its price and signature.
        $_POST['n'][$line['key']] = $line['item']['n'];
        $_POST['d'][$line['key']] = $line['item']['d'];
        $_POST['c'][$line['key']] = price_book_unit($line['item']['c']);
        $_POST['s'][$line['key']] = price_book_money($line['item']['s']);
        $_POST['q'][$line['key']] = (string) $line['q'];
    }
    $_POST['total'] = price_book_money($order['total']);
    $_POST['shiptotal'] = price_book_money($order['shipping']);
    $_POST['saletotal'] = price_book_money($order['tax']);
    $_POST['pftotal'] = price_book_money($order['fee']);
    $_POST['pdiscount'] = price_book_money($order['discount']);
    $methods = $book['shipping']['methods'] ?? [];
    $_POST['ship_type_name'] = $order['method'] !== '' ? (string) ($methods[$order['method']]['label'] ?? '') : '';
    $GLOBALS['price_book_order'] = $order;
}

// The order mail's lines for what the server counted besides the items:
// the discount and the coupon that gave it.
function price_book_mail_lines() {
    $order = $GLOBALS['price_book_order'] ?? null;
    if (!is_array($order)) {
        return '';
    }
    $text = '';
    if ($order['discount'] > 0) {
        $text .= 'Discount= ' . price_book_money($order['discount']) . "\n";
    }
    if ($order['coupon'] !== null) {
        $text .= 'Coupon= ' . $order['coupon'][0] . "\n";
    }
    return $text;
}
// The small records this site keeps for itself (its orders' keys, its
// visitors' limits, the last number taken from the clock, the order
// counters) live where no upload of the site reaches them (record_place()),
// in folders only the server's own user may enter. Each record is a PHP
// file that ends at its first line, so a server that hands it out anyway
// prints nothing; its data follows as JSON. A record is never changed in
// place: the new text is written whole beside it and renamed over it, so a
// reader sees the old record or the new one, and a script that dies
// half-way leaves the old one. A record that cannot be read, parsed or
// written is left as it is and logged; the caller refuses rather than
// starting again from nothing. The order scripts load these from more than
// one file, so they are defined once.
if (!function_exists('locked_record')) {
function record_head()
{
    // Spelt in two, so that nothing reading this script for its markup
    // takes the string for the end of its PHP.
    return '<?php exit; ?' . ">\n";
}

// Where the site's records are kept. An upload that mirrors the merchant's
// folder onto the server ("rsync --delete", "lftp mirror --delete", an FTP
// client that deletes what is not local) deletes whatever the site holds
// that the merchant's folder does not, so the records live beside the web
// folder wherever PHP may write there: in "<web folder>-shop-records", one
// folder per shop named by the shop's place in the web folder ("shop" for a
// shop at its root, "shop%2Fstore" for one in "/store/"), which stays the
// same over every upload and differs between any two shops of one web
// folder. Only where the host keeps PHP inside the web folder (its
// open_basedir, or a parent it may not write) do they stay in
// "order-records" in the site's root. Records a shop kept there before are
// moved beside the web folder whole the first time it may, so no number
// repeats and no key is forgotten. The shop this computer serves while the
// merchant tries it keeps its records in a folder of the program's own,
// which its server names, so that the test orders never travel up with the
// site. One request keeps to the place it found first.
function record_place($root)
{
    static $places = [];
    $trial = PHP_SAPI === 'cli-server' ? getenv('MERXLY_TRIAL_RECORDS') : false;
    if (is_string($trial) && $trial !== '') return $trial;
    if (isset($places[$root])) return $places[$root];
    $inside = $root . '/order-records';
    $beside = record_place_beside($root);
    if ($beside !== null && !is_dir($beside) && is_dir($inside)) {
        $old_umask = umask(0077);
        $top = dirname($beside);
        if (!is_dir($top) && @mkdir($top, 0700)) {
            @file_put_contents($top . '/index.html', '');
            @file_put_contents($top . '/.htaccess', "Require all denied\n");
        }
        if (!is_dir($top) || (!@rename($inside, $beside) && !is_dir($beside))) {
            error_log('order records: ' . $inside . ' cannot be moved to ' . $beside . ': ' . (error_get_last()['message'] ?? 'unknown error') . '; they are kept where they are');
            $beside = null;
        } else {
            error_log('order records: the records kept in ' . $inside . ' are now kept in ' . $beside . ', where no upload of the site reaches them');
        }
        umask($old_umask);
    }
    $places[$root] = $beside ?? $inside;
    record_copies_out($root, $places[$root]);
    return $places[$root];
}

// Whether a file name is a copy an editor, a file-transfer program or
// Windows leaves beside one of the files the shop keeps to itself or runs
// ("process.php~", "#coupon-list.php#", ".process.php.swp",
// "price-book.php.BAK", "process.~php", "process - Copy.php", "Copy of
// coupon-list.php", "coupon-list (2).php", marks over marks): the copy of a
// script, a counter, a server's configuration or the plain coupon list,
// which no server runs as the script it copies, so one that reads no rules
// hands it out whole. The marks and the files are those the publish takes
// out of the merchant's folder and the root's .htaccess refuses, in any
// case; a copy of a page or a picture is the merchant's own.
function record_copy_of_private($name)
{
    static $marks = [
        ['/^(.+)~$/', '$1'],
        ['/^#(.+)#$/', '$1'],
        ['/^\\.(.+)\\.sw[po]$/i', '$1'],
        ['/^(.+)\\.(bak|swp|swo|orig|old|save|tmp)$/i', '$1'],
        ['/^(.+)\\.~([^.~]+)$/', '$1.$2'],
        ['/^(.+) - copy(?: \\([0-9]+\\))?(\\.[^.]+)?$/i', '$1$2'],
        ['/^copy(?: \\([0-9]+\\))? of (.+)$/i', '$1'],
        ['/^(.+) \\([0-9]+\\)(\\.[^.]+)?$/', '$1$2'],
    ];
    $name = (string) $name;
    while (true) {
        $bare = null;
        foreach ($marks as [$mark, $original]) {
            if (preg_match($mark, $name) === 1) {
                $bare = preg_replace($mark, $original, $name);
                break;
            }
        }
        if (!is_string($bare) || $bare === '') return false;
        if (preg_match('/(\\.(php|asp|class|inc|dat|config)|^\\.htaccess|^coupon\\.txt)$/i', $bare) === 1) return true;
        $name = $bare;
    }
}

// Copies of the shop's private files made on the server itself (an editor
// saving beside a script, Windows copying one) are handed out whole by a
// server that reads no rules, so the scripts take them out of the shop's
// own folders: its root, its category folders and their pages, where the
// publish writes its scripts (not the rest of the web folder, nor the
// picture folders). A copy is moved into "copies-taken-out" among the
// records, kept there for the merchant, where the records lie beside the
// web folder; where they lie in the site, which a server that reads no
// rules may hand out too, it is deleted. Each is logged once, by the
// request that takes it out. The folders are looked through at most once a
// minute (a marker's time in the records says when they were last), so a
// request pays one stat for it; the look comes after the request's own
// work, once the answer has gone where the server can send it early.
function record_copies_out($root, $place)
{
    $marker = $place . '/copies-looked-for';
    $now = time();
    $seen = @filemtime($marker);
    if (is_int($seen) && $seen > $now - 60 && $seen <= $now) return;
    // Marked before the look, so that requests at once look once; records
    // not begun yet are marked once the first copy is moved among them.
    $marked = is_dir($place) && record_copies_marked($marker);
    register_shutdown_function(function () use ($root, $place, $marked) {
        register_shutdown_function(function () use ($root, $place, $marked) {
            if (function_exists('fastcgi_finish_request')) fastcgi_finish_request();
            record_copies_look($root, $place);
            if (!$marked && is_dir($place)) record_copies_marked($place . '/copies-looked-for');
        });
    });
}

// Takes the copies out of the shop's folders; links are neither followed
// nor moved.
function record_copies_look($root, $place)
{
    $now = time();
    $folders = [''];
    foreach (is_array($names = @scandir($root)) ? $names : [] as $name) {
        if (preg_match('/^cat[0-9]+$/D', $name) !== 1 || is_link($root . '/' . $name) || !is_dir($root . '/' . $name)) continue;
        $folders[] = $name;
        if (!is_link($root . '/' . $name . '/pages') && is_dir($root . '/' . $name . '/pages')) $folders[] = $name . '/pages';
    }
    $taken = null;
    foreach ($folders as $folder) {
        $path = $folder === '' ? $root : $root . '/' . $folder;
        // Every copy of a private file holds the name of the kind of file
        // it copies, which the pages and pictures that fill a folder do
        // not: the folder's names are sifted by that first, at once.
        $names = @scandir($path, SCANDIR_SORT_NONE);
        $names = is_array($names) ? preg_grep('/php|asp|class|inc|dat|config|htaccess|coupon/i', $names) : [];
        foreach ($names as $name) {
            // What a publish is writing into this folder is its own.
            if (strncmp($name, '.merxly-writing-', 16) === 0 || !record_copy_of_private($name)) continue;
            $file = $path . '/' . $name;
            if (is_link($file) || !is_file($file)) continue;
            if (record_in_site($root)) {
                if (@unlink($file)) {
                    error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, which a server without the site\'s rules hands out whole, was deleted');
                } elseif (file_exists($file)) {
                    error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, cannot be deleted: ' . (error_get_last()['message'] ?? 'unknown error') . '; a server without the site\'s rules hands it out');
                }
                continue;
            }
            $taken ??= 'copies-taken-out/' . gmdate('Ymd-His', $now);
            $into = record_folder($root, $folder === '' ? $taken : $taken . '/' . $folder);
            if ($into === null || file_exists($into . '/' . $name)) {
                error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, cannot be moved among the records; a server without the site\'s rules hands it out');
            } elseif (@rename($file, $into . '/' . $name)) {
                error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, which a server without the site\'s rules hands out whole, was moved to ' . $into . '/' . $name);
            } elseif (file_exists($file)) {
                error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, cannot be moved to ' . $into . ': ' . (error_get_last()['message'] ?? 'unknown error') . '; a server without the site\'s rules hands it out');
            }
        }
    }
}

function record_copies_marked($marker)
{
    $old_umask = umask(0077);
    $marked = @touch($marker);
    umask($old_umask);
    return $marked;
}

// The folder beside the web folder that holds this shop's records, or null
// where PHP may not make it. The web folder is the server's document root
// when the shop lies in it, else the shop's own folder (a folder the server
// serves under an alias of its own).
function record_place_beside($root)
{
    $site = @realpath($root);
    if (!is_string($site)) return null;
    $web = $site;
    $below = '';
    $document = (string) ($_SERVER['DOCUMENT_ROOT'] ?? '');
    $document = $document !== '' ? @realpath($document) : false;
    if (is_string($document) && $document !== dirname($document)
        && strncmp($site . DIRECTORY_SEPARATOR, $document . DIRECTORY_SEPARATOR, strlen($document) + 1) === 0) {
        $web = $document;
        $below = (string) substr($site, strlen($document) + 1);
    }
    $parent = dirname($web);
    if ($parent === $web) return null;
    $top = $parent . DIRECTORY_SEPARATOR . basename($web) . '-shop-records';
    if (!record_place_allowed($top) || (!is_dir($top) && !is_writable($parent))) return null;
    return $top . DIRECTORY_SEPARATOR . 'shop' . ($below === '' ? '' : rawurlencode('/' . str_replace(DIRECTORY_SEPARATOR, '/', $below)));
}

// Whether the host's open_basedir lets scripts into the folder: judged
// from the setting itself, since asking the file system about a folder
// outside it warns.
function record_place_allowed($folder)
{
    $allowed = (string) ini_get('open_basedir');
    if ($allowed === '') return true;
    foreach (explode(PATH_SEPARATOR, $allowed) as $base) {
        $base = rtrim($base, '/\\');
        if ($base === '' || $base === '.') continue;
        if (strncmp($folder . DIRECTORY_SEPARATOR, $base . DIRECTORY_SEPARATOR, strlen($base) + 1) === 0) return true;
    }
    return false;
}

// The folder $sub of the site's records (made owner-only, with an empty
// index and, at the top and in the folder that holds it beside the web
// folder, a ".htaccess" that refuses every request, when it is missing),
// or null.
function record_folder($root, $sub)
{
    $folder = record_place($root);
    // Beside the web folder, the folder that holds every shop's records
    // comes first.
    $levels = is_dir(dirname($folder)) ? [] : [dirname($folder)];
    $levels[] = $folder;
    foreach ($sub === '' ? [] : explode('/', $sub) as $part) {
        $folder .= '/' . $part;
        $levels[] = $folder;
    }
    if (is_dir($folder)) return $folder;
    $old_umask = umask(0077);
    foreach ($levels as $level) {
        if (is_dir($level)) continue;
        if (!@mkdir($level, 0700) && !is_dir($level)) {
            umask($old_umask);
            error_log('order records: the folder ' . $level . ' cannot be made: ' . (error_get_last()['message'] ?? 'unknown error'));
            return null;
        }
        @file_put_contents($level . '/index.html', '');
        // The records know when they began, so that a post of a key made
        // before them (records an upload deleted, a backup put back) is
        // told from one they forgot.
        if ($level === record_place($root)) @file_put_contents($level . '/began.php', record_head() . json_encode(['began' => time()]) . "\n");
        // The folder beside the web folder may itself lie in another web
        // folder (a site whose folder is inside another's).
        if ($level === record_place($root) || $level === dirname(record_place($root))) @file_put_contents($level . '/.htaccess', "Require all denied\n");
    }
    umask($old_umask);
    return $folder;
}

// When the site's records began, writing nothing: the time their folder
// was made; null where there are none yet (the post that finds none
// begins them); 0 for records made before they kept the time, which
// account for every key since.
function record_began($root)
{
    $place = record_place($root);
    if (!is_dir($place)) return null;
    $data = record_decode((string) @file_get_contents($place . '/began.php'));
    return is_array($data) && is_int($data['began'] ?? null) ? $data['began'] : 0;
}

// Whether the records lie in the site's own folder, where an upload that
// mirrors the merchant's folder may delete them.
function record_in_site($root)
{
    return record_place($root) === $root . '/order-records';
}

// A record's data from the file's text: a file just made (empty) holds
// nothing yet; anything that is not a record gives null.
function record_decode($text)
{
    if ($text === '') return [];
    $head = record_head();
    if (strncmp($text, $head, strlen($head)) !== 0) return null;
    $data = json_decode(substr($text, strlen($head)), true);
    return is_array($data) ? $data : null;
}

// Opens the record file and takes its lock ($lock: LOCK_SH or LOCK_EX,
// maybe with LOCK_NB). A record renamed over while this waited for the lock
// is opened again. Gives [handle, text]; ['missing'] when reading a file
// that is not there; ['held'] when LOCK_NB found the lock taken; null when
// the file cannot be opened or locked (logged).
function record_open($file, $lock)
{
    $write = ($lock & LOCK_EX) !== 0;
    for ($tries = 0; $tries < 100; $tries++) {
        $old_umask = umask(0077);
        $fp = @fopen($file, $write ? 'c+' : 'r');
        umask($old_umask);
        if ($fp === false) {
            clearstatcache();
            // Not there yet, in folders that are folders: nothing kept.
            $held = $file;
            while (!file_exists($held) && dirname($held) !== $held) $held = dirname($held);
            if (!$write && $held !== $file && is_dir($held)) return ['missing'];
            // Made by a claim just after the attempt: read as it is now.
            if (!$write && $held === $file && is_readable($file)) continue;
            error_log('order records: ' . $file . ' cannot be opened: ' . (error_get_last()['message'] ?? 'unknown error'));
            return null;
        }
        $would = 0;
        if (!flock($fp, $lock, $would)) {
            fclose($fp);
            if ($would) return ['held'];
            error_log('order records: ' . $file . ' cannot be locked');
            return null;
        }
        clearstatcache(true, $file);
        $now = @stat($file);
        if ($now !== false && $now['ino'] === fstat($fp)['ino']) {
            $text = stream_get_contents($fp);
            if ($text === false) {
                fclose($fp);
                error_log('order records: ' . $file . ' cannot be read');
                return null;
            }
            return [$fp, $text];
        }
        fclose($fp);
    }
    error_log('order records: ' . $file . ' kept changing while it was opened');
    return null;
}

// Writes the record whole beside the file and renames it over; false (and
// nothing changed) when it cannot be encoded or written. Posted text that
// is not UTF-8 is kept with its bad bytes replaced.
function record_write($file, $data)
{
    $json = json_encode($data, JSON_INVALID_UTF8_SUBSTITUTE | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE);
    if (!is_string($json)) {
        error_log('order records: ' . $file . ' cannot be written: ' . json_last_error_msg());
        return false;
    }
    $text = record_head() . $json . "\n";
    $temp = dirname($file) . '/.' . basename($file) . '.' . bin2hex(random_bytes(6)) . '.tmp';
    $old_umask = umask(0077);
    $fp = @fopen($temp, 'x');
    umask($old_umask);
    $written = $fp !== false && @fwrite($fp, $text) === strlen($text) && fflush($fp);
    if ($fp !== false) fclose($fp);
    if ($written && @rename($temp, $file)) return true;
    error_log('order records: ' . $file . ' cannot be written: ' . (error_get_last()['message'] ?? 'unknown error'));
    @unlink($temp);
    return false;
}

// The record $name of the folder $sub read under a shared lock, writing
// nothing: its data ([] when there is none), or null when it cannot be
// read (logged).
function record_read($root, $sub, $name)
{
    $file = record_place($root) . '/' . $sub . '/' . $name . '.php';
    $opened = record_open($file, LOCK_SH);
    if ($opened === null) return null;
    if ($opened[0] === 'missing') return [];
    [$fp, $text] = $opened;
    fclose($fp);
    $data = record_decode($text);
    if ($data === null) error_log('order records: ' . $file . ' is not a record this site wrote; it is left as it is');
    return $data;
}

// The record $name of the folder $sub changed under its lock: $change is
// handed the data to change and its answer is returned. A record that
// cannot be read, parsed or written gives null and is left as it was.
function locked_record($root, $sub, $name, $change)
{
    $folder = record_folder($root, $sub);
    if ($folder === null) return null;
    $file = $folder . '/' . $name . '.php';
    $opened = record_open($file, LOCK_EX);
    if ($opened === null) return null;
    [$fp, $text] = $opened;
    $data = record_decode($text);
    $result = null;
    if ($data === null) {
        error_log('order records: ' . $file . ' is not a record this site wrote; it is left as it is');
    } else {
        $result = $change($data);
        if (!record_write($file, $data)) $result = null;
    }
    fclose($fp);
    return $result;
}
}
// How often one visitor address may make this site do something that costs
// (mail to an address the visitor typed, a coupon guess): the moments of the
// last hour, kept per kind and address in one of 256 small records, so a
// busy hour costs each call only its own share. With $take false the call
// only asks and writes nothing; with true it also counts one. A record that
// cannot be kept refuses, so a broken server is never an open one. $who
// names another visitor than the address (a cart).
function visitor_limit($root, $kind, $limit, $take, $who = null)
{
    $who = $kind . ' ' . ($who ?? (string) ($_SERVER['REMOTE_ADDR'] ?? ''));
    $bucket = substr(md5($who), 0, 2);
    $now = time();
    $recent = function ($moments) use ($now) {
        return is_array($moments) ? array_values(array_filter($moments, function ($t) use ($now) {
            return is_int($t) && $t > $now - 3600;
        })) : [];
    };
    if (!$take) {
        $known = record_read($root, 'limits', $bucket);
        return is_array($known) && count($recent($known[$who] ?? [])) < $limit;
    }
    return locked_record($root, 'limits', $bucket, function (&$known) use ($who, $limit, $recent, $now) {
        foreach ($known as $key => $moments) {
            $moments = $recent($moments);
            if ($moments === []) unset($known[$key]); else $known[$key] = $moments;
        }
        $allowed = count($known[$who] ?? []) < $limit;
        if ($allowed) $known[$who][] = $now;
        return $allowed;
    }) === true;
}

// Coupon guesses are limited where they come from: ten unknown codes an hour
// stop the cart that made them (named by its order key; a request that names
// none counts as its address's one cart without a key), so that one
// shopper's guesses never refuse another's good coupon at the same address
// - a household, an office, a proxy - and an address is stopped only by a
// flood of guesses that no such crowd sends. With $unknown the code is
// counted as a guess; a known code only asks. With $flood false the
// address's flood is not asked: an order that names a known code is refused
// for its own cart's guesses only.
function coupon_tries($root, $cart, $unknown, $flood = true)
{
    $cart = is_string($cart) && preg_match('/^[0-9a-f]{32}$/D', $cart) === 1 ? 'cart ' . $cart : null;
    return visitor_limit($root, 'coupon', 10, $unknown, $cart)
        && (!$flood || visitor_limit($root, 'coupon-flood', 500, $unknown));
}
// The coupon list as the publish brings it into the site: "coupon-list.php"
// at the root, a PHP file that only returns the list's text, so a server
// that hands it out prints nothing. Empty when there is none. The plain
// list "coupon.txt" an older publish left beside it, which a server without
// the site's rules hands out with every code, is removed (and logged) by
// the first request that finds it, once this list holds each of its lines.
function coupon_list_text($root)
{
    $file = $root . '/coupon-list.php';
    if (!is_file($file) || !is_readable($file)) return '';
    $text = include $file;
    if (!is_string($text)) return '';
    if (strncmp($text, "\xEF\xBB\xBF", 3) === 0) $text = substr($text, 3);
    coupon_list_old($root . '/coupon.txt', $text);
    return $text;
}

function coupon_list_old($old, $text)
{
    if (!is_file($old)) return;
    $lines = static fn ($list) => array_filter(array_map('trim', preg_split('/\r\n|\r|\n/', (string) $list)), 'strlen');
    $kept = $lines($text);
    $left = array_diff($lines(preg_replace('/^\xEF\xBB\xBF/', '', (string) @file_get_contents($old))), $kept);
    if ($left !== []) {
        error_log('coupon list: ' . $old . ', a plain list an older publish left on the server, holds codes coupon-list.php does not; it is left there, and a server may hand it out');
    } elseif (@unlink($old)) {
        error_log('coupon list: ' . $old . ', the plain list an older publish left on the server, was removed: coupon-list.php holds its codes');
    } else {
        error_log('coupon list: ' . $old . ', the plain list an older publish left on the server, cannot be removed: ' . (error_get_last()['message'] ?? 'unknown error'));
    }
}
