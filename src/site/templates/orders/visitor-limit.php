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
