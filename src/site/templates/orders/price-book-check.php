<?php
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
