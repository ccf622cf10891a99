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
// A host may turn single curl functions off (disable_functions): the order
// is refused before its key is claimed, instead of ending in a fatal error
// on its way to the gateway.
foreach (['curl_init', 'curl_setopt', 'curl_exec', 'curl_error', 'curl_getinfo'] as $curl_needed) {
    if (!function_exists($curl_needed)) die('The payment could not be completed and the card was not charged: this server\'s PHP lacks ' . $curl_needed . ', with which the payment gateway is reached. No order was placed.');
}
// A gateway request as a page may show it: a card number by its last four
// digits, passwords and keys as stars, the security code and the expiry
// left out.
function gateway_request_shown($request)
{
    $shown = [];
    foreach ((is_array($request) ? $request : []) as $name => $value) {
        $field = strtoupper((string) $name);
        if (in_array($field, ['CVV2', 'CVV', 'CCPASS', 'X_CARD_CODE', 'EXPDATE', 'X_EXP_DATE', 'CCEXP_MONTH', 'CCEXP_YEAR', 'CCDATE'], true)) {
            continue;
        }
        $value = is_scalar($value) ? (string) $value : '';
        if (in_array($field, ['ACCT', 'CARDNUM', 'CC_NUMBER', 'X_CARD_NUM', 'CCNUMBER'], true)) {
            $value = str_repeat('X', max(0, strlen($value) - 4)) . substr($value, -4);
        } elseif (in_array($field, ['PWD', 'SIGNATURE', 'MERCHANT_PIN', 'X_TRAN_KEY'], true)) {
            $value = str_repeat('*', strlen($value));
        }
        $shown[$name] = $value;
    }
    return $shown;
}

// A gateway's reply page as a page may show it: the posted card number, which
// the reply may echo, by its last four digits.
function gateway_text_shown($text)
{
    $card = posted_text('CCnumber');
    if (strlen($card) <= 4) return $text;
    return str_replace($card, str_repeat('X', strlen($card) - 4) . substr($card, -4), $text);
}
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
// A card number in a field other than the card's own (a browser that gave
// a reloaded form its text back by place, a shopper who typed or pasted it
// into the wrong box) is masked as the card field is before anything reads
// the post, so no mail, log, record or gateway gets it in clear. The cart's
// own rows are the shop's text, not the shopper's, and the order keys are
// the cart's random hex: both stay as posted.
//
// What reads as a card number is what a card's number looks like as people
// write and paste it: digit groups (full-width digits read as digits)
// parted by any run of spaces of any kind, dashes, dots, slashes,
// underscores, commas, plus signs or brackets, 14 to 19 digits of an
// issuer's prefix at a length that issuer gives cards, passing the check
// every card number passes (Luhn's). The page scripts' coupon box reads
// them by the same rule. Everything else is the shopper's honest text and
// stays whole: a run led by "+" or "00", or one in a phone or fax field of
// at most fifteen digits (no phone number has more), is a phone number; a
// run joined to a letter is part of a code (an IBAN, a parcel number); a
// group of four or more digits just before a card's first group makes it
// the inside of a longer number (an IBAN's, a SIM card's, a parcel's).
// Every step is a scan of the text that never comes back, and no post
// has more of its numbers read one by one than the shop's pages could
// make honestly (POSTED_CARD_READS): past that, the rest of the field is
// left out, so a post made to cost the server time costs it little.
const POSTED_CARD_DIGIT = '(?:[0-9]|\xEF\xBC[\x90-\x99])';
const POSTED_CARD_SEPARATOR = '(?:[\t-\r +,\-.\/_()\[\]{}]|\xC2[\x85\xA0\xB7]|\xE1\x9A\x80'
    . '|\xE2\x80[\x80-\x8B\x90-\x95\xA2\xA4\xA7-\xA9\xAF]|\xE2\x81[\x84\x9F\xA0]|\xE2\x88[\x92\x95]'
    . '|\xE3\x80[\x80\x81]|\xE3\x83\xBB|\xEF\xB9[\x98\xA3]|\xEF\xBB\xBF'
    . '|\xEF\xBC[\x88\x89\x8B-\x8F\xBB\xBD\xBF]|\xEF\xBD[\x9B\x9D\xA5])';
// How many reads one post has before the rest of its text is left out
// unread: ten for a run of digits, one for a group read.
const POSTED_CARD_READS = 10000;
// The issuers' prefixes and the lengths they issue (see cardIssuerTable()
// in the program).
const POSTED_CARD_ISSUERS = '4:16,19 51-55,2221-2720:16 34,37:15 6011,644-649,65:16-19 36,300-305,3095,38-39:14,16-19 3528-3589:16-19 62,8100-8171:16-19 5018,5020,5038,5893,6304,6759,6761-6763:16-19 2200-2204:16-19 60,508:16 9792:16 5019:16';

// Whether the post may have these reads more.
$posted_card_reads = 0;
function posted_card_read($reads)
{
    return ($GLOBALS['posted_card_reads'] += $reads) <= POSTED_CARD_READS;
}
// Every separator as plain spaces, as many as its bytes, and every
// full-width digit as its digit and two "~" that a digit group's reading
// passes over: the text keeps its length, so a place in it is the place in
// what was posted.
function posted_card_folding()
{
    static $folding = null;
    if ($folding !== null) return $folding;
    $folding = [];
    foreach (["\t", "\n", "\x0B", "\x0C", "\r", ' ', '+', ',', '-', '.', '/', '_', '(', ')', '[', ']', '{', '}'] as $mark) {
        $folding[$mark] = ' ';
    }
    foreach ([0x85, 0xA0, 0xB7, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008,
        0x2009, 0x200A, 0x200B, 0x2010, 0x2011, 0x2012, 0x2013, 0x2014, 0x2015, 0x2022, 0x2024, 0x2027, 0x2028,
        0x2029, 0x202F, 0x2044, 0x205F, 0x2060, 0x2212, 0x2215, 0x3000, 0x3001, 0x30FB, 0xFE58, 0xFE63, 0xFEFF,
        0xFF08, 0xFF09, 0xFF0B, 0xFF0C, 0xFF0D, 0xFF0E, 0xFF0F, 0xFF3B, 0xFF3D, 0xFF3F, 0xFF5B, 0xFF5D, 0xFF65] as $code) {
        $mark = posted_card_utf8($code);
        $folding[$mark] = str_repeat(' ', strlen($mark));
    }
    for ($digit = 0; $digit < 10; $digit++) $folding[posted_card_utf8(0xFF10 + $digit)] = $digit . '~~';
    return $folding;
}
function posted_card_utf8($code)
{
    if ($code < 0x800) return chr(0xC0 | ($code >> 6)) . chr(0x80 | ($code & 0x3F));
    return chr(0xE0 | ($code >> 12)) . chr(0x80 | (($code >> 6) & 0x3F)) . chr(0x80 | ($code & 0x3F));
}
// The lengths the issuers give cards whose number begins with these four
// digits, as bits (bit 16 for sixteen digits); 0 for no issuer's.
function posted_card_lengths($first)
{
    static $table = null;
    static $known = [];
    if (isset($known[$first])) return $known[$first];
    if ($table === null) {
        $table = [];
        foreach (explode(' ', POSTED_CARD_ISSUERS) as $entry) {
            [$prefixes, $lengths] = explode(':', $entry);
            $bits = 0;
            foreach (explode(',', $lengths) as $span) {
                $ends = explode('-', $span);
                for ($length = (int) $ends[0]; $length <= (int) end($ends); $length++) $bits |= 1 << $length;
            }
            foreach (explode(',', $prefixes) as $span) {
                $ends = explode('-', $span);
                $table[] = [strlen($ends[0]), (int) $ends[0], (int) end($ends), $bits];
            }
        }
    }
    $bits = 0;
    foreach ($table as [$digits, $low, $high, $lengths]) {
        $prefix = (int) substr($first, 0, $digits);
        if ($prefix >= $low && $prefix <= $high) $bits |= $lengths;
    }
    if (count($known) < 10000) $known[$first] = $bits;
    return $bits;
}
// The text with every card number in it shown as the card field shows its
// number: twelve X and its last four digits. In a phone or fax field
// ($phone) a run of at most fifteen digits is a phone number.
function posted_card_masked($text, $phone = false)
{
    // Fewer than fourteen digits hold no card number. The scan stops at the
    // fourteenth, so a text of digits is not counted to its end.
    $other = '[^0-9\xEF]*+(?:\xEF(?!\xBC[\x90-\x99])[^0-9\xEF]*+)*+';
    if (preg_match('/\A(?:' . $other . POSTED_CARD_DIGIT . '){14}/', $text) !== 1) return $text;
    $runs = '/' . POSTED_CARD_DIGIT . '(?:' . POSTED_CARD_SEPARATOR . '*+' . POSTED_CARD_DIGIT . '){13}(?:'
        . POSTED_CARD_SEPARATOR . '*+' . POSTED_CARD_DIGIT . ')*+/';
    // A run of a million groups is one step of the pattern for each: the
    // engine's limit on its steps is raised to what the text can take
    // (where the host lets a script set it; else a longer run is left out).
    $limit = ini_get('pcre.backtrack_limit');
    $raise = function_exists('ini_set');
    if ($raise) ini_set('pcre.backtrack_limit', (string) max((int) $limit, 4 * strlen($text) + 1000));
    $pieces = [];
    $kept = 0;
    while (($found = preg_match($runs, $text, $run, PREG_OFFSET_CAPTURE, $kept)) === 1) {
        if (!posted_card_read(10)) break;
        $pieces[] = substr($text, $kept, $run[0][1] - $kept) . posted_card_run_masked($text, $run[0][0], $run[0][1], $phone);
        $kept = $run[0][1] + strlen($run[0][0]);
    }
    if ($raise) ini_set('pcre.backtrack_limit', (string) $limit);
    // A text the scan cannot read to its end is not let through unread.
    $pieces[] = $found === 0 ? substr($text, $kept) : posted_card_unread(substr($text, $kept));
    return implode('', $pieces);
}
// One run of digit groups at $at of $text, its card numbers masked.
function posted_card_run_masked($text, $run, $at, $phone)
{
    // Led by "+" (the separators before it hold one), or joined to a
    // letter at either end: a phone number or part of a code.
    $before = $at;
    $folding = posted_card_folding();
    while ($before > 0) {
        if ($text[$before - 1] === '+' || substr($text, $before - 3, 3) === "\xEF\xBC\x8B") return $run;
        if (isset($folding[$text[$before - 1]])) {
            $before--;
        } elseif ($before >= 2 && isset($folding[$mark = substr($text, $before - 2, 2)]) && $folding[$mark] === '  ') {
            $before -= 2;
        } elseif ($before >= 3 && isset($folding[$mark = substr($text, $before - 3, 3)]) && $folding[$mark] === '   ') {
            $before -= 3;
        } else {
            break;
        }
    }
    $end = $at + strlen($run);
    if (($before === $at && $at > 0 && ctype_alpha($text[$at - 1])) || ($end < strlen($text) && ctype_alpha($text[$end]))) {
        return $run;
    }
    $plain = strpbrk($run, "\xC2\xE1\xE2\xE3\xEF") === false
        ? strtr($run, "\t\n\x0B\x0C\r+,-./_()[]{}", '                 ') : strtr($run, $folding);
    $wide = strpos($plain, '~') !== false;
    if (substr(str_replace('~', '', substr($plain, 0, 9)), 0, 2) === '00') return $run;
    $size = strlen($plain);
    $pieces = [];
    $kept = 0;
    $opens = true;
    $previous = 0;
    for ($start = 0; $start < $size; $start = $next) {
        if (!posted_card_read(1)) {
            $pieces[] = posted_card_unread(substr($run, $kept));
            $kept = strlen($run);
            break;
        }
        $length = strcspn($plain, ' ', $start);
        $next = $start + $length + strspn($plain, ' ', $start + $length);
        $digits = $wide ? $length - substr_count($plain, '~', $start, $length) : $length;
        $may = $opens || $previous <= 3;
        $previous = $digits;
        $opens = false;
        if ($digits < 4 || $digits > 19 || !$may) continue;
        $number = $wide ? str_replace('~', '', substr($plain, $start, $length)) : substr($plain, $start, $length);
        $lengths = posted_card_lengths(substr($number, 0, 4));
        if ($lengths === 0) continue;
        // The longest of the groups from here that is a card's number.
        $card = null;
        for ($upto = $start + $length; ; $upto = $from + $more) {
            posted_card_read(1);
            $count = strlen($number);
            if (($lengths >> $count) & 1 && !($phone && $count <= 15) && posted_card_checked($number)) {
                $card = [$upto, $number];
            }
            $from = $upto + strspn($plain, ' ', $upto);
            if ($from >= $size) break;
            $more = strcspn($plain, ' ', $from);
            $number .= $wide ? str_replace('~', '', substr($plain, $from, $more)) : substr($plain, $from, $more);
            if (strlen($number) > 19) break;
        }
        if ($card === null) continue;
        $pieces[] = substr($run, $kept, $start - $kept) . 'XXXXXXXXXXXX' . substr($card[1], -4);
        $kept = $card[0];
        // The group after a card may begin another.
        $next = $card[0] + strspn($plain, ' ', $card[0]);
        $opens = true;
    }
    if ($pieces === []) return $run;
    return implode('', $pieces) . substr($run, $kept);
}
// Whether the digits pass the check every card number passes (Luhn's),
// two digits at a time from the last.
function posted_card_checked($digits)
{
    static $pairs = null;
    if ($pairs === null) {
        for ($pair = 0; $pair < 100; $pair++) {
            $doubled = intdiv($pair, 10) * 2;
            $pairs[sprintf('%02d', $pair)] = ($doubled > 9 ? $doubled - 9 : $doubled) + $pair % 10;
        }
    }
    $count = strlen($digits);
    $sum = $count % 2 === 1 ? (int) $digits[0] : 0;
    for ($at = $count % 2; $at < $count; $at += 2) $sum += $pairs[substr($digits, $at, 2)];
    return $sum % 10 === 0;
}
// A text not read for card numbers (the pattern engine gave up, or the
// post had more numbers than any order): left out, so no card number goes
// on in clear.
function posted_card_unread($text)
{
    static $told = false;
    if (!$told) error_log('posted cards: a post held more numbers than are read for card numbers; the rest of its text is left out');
    $told = true;
    return $text === '' ? '' : '[the rest is left out: more numbers than an order holds]';
}
// The card field's number as the gateway takes it: its digits alone
// (full-width ones as plain digits), whatever the shopper typed between.
function posted_card_digits($text)
{
    for ($digit = 0; $digit < 10; $digit++) $text = str_replace(posted_card_utf8(0xFF10 + $digit), (string) $digit, $text);
    return preg_replace('/[^0-9]+/', '', $text) ?? '';
}
if (is_string($_POST['CCnumber'] ?? null)) $_POST['CCnumber'] = posted_card_digits($_POST['CCnumber']);
// The fields whose card number was masked, named to the merchant.
$posted_cards_masked = [];
foreach ($_POST as $name => $value) {
    if (!is_string($name) || in_array($name, ['CCnumber', 'n', 'd', 'c', 's', 'q'], true) || stripos($name, 'key') !== false) continue;
    $phone = stripos($name, 'phone') !== false || stripos($name, 'fax') !== false;
    foreach (is_array($value) ? $value : [$value] as $row => $text) {
        if (!is_string($text) || ($masked = posted_card_masked($text, $phone)) === $text) continue;
        if (is_array($value)) $_POST[$name][$row] = $masked;
        else $_POST[$name] = $masked;
        $posted_cards_masked[$name] = true;
    }
}
?>
<?php require __DIR__ . '/price-book-check.php'; price_book_check(); ?>
<?php require_once __DIR__ . '/order-key.php'; order_key_claim('thanks.php'); ?>
<?php 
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
if (!order_free()) {
$echo_response = "";
require_once __DIR__ . '/echophp.class';
  $echoPHP = new EchoPHP;
  $echoPHP->set_EchoServer('https://wwws.echo-inc.com/scripts/INR200.EXE');
  $echoPHP->set_transaction_type("EV");
  $echoPHP->set_order_type("S");
  $echoPHP->set_merchant_echo_id('tea-echo-id');
  $echoPHP->set_merchant_pin('tea-pin');
  $echoPHP->set_billing_ip_address($_SERVER['REMOTE_ADDR'] ?? '');
  $echoPHP->set_billing_phone(posted_text('BPhone'));
  $echoPHP->set_debug("T");
   $BName = trim(posted_text('BName'));
   $names=explode(" ",$BName);
   $BFName = $names[0];
   $BLName = $names[count($names)-1];
  $echoPHP->set_billing_name($BName);
  $echoPHP->set_billing_first_name($BFName);
  $echoPHP->set_billing_last_name($BLName);
  $echoPHP->set_billing_address1(posted_text('BStreet'));
  $echoPHP->set_billing_city(posted_text('BCity'));
  $echoPHP->set_billing_state(posted_text('BState'));
  $echoPHP->set_billing_zip(posted_text('BZip'));
  $echoPHP->set_billing_email(posted_text('BEmail'));
  $echoPHP->set_debug("F");  // set to T to turn on debugging
  $echoPHP->set_cc_number(posted_text('CCnumber'));
  $echoPHP->set_grand_total(posted_text('total'));
  $month = substr(posted_text('CCdate'), 0, 2);
  $year = substr(posted_text('CCdate'),-4);
  $echoPHP->set_ccexp_month($month);
  $echoPHP->set_ccexp_year($year);
  // The same for every post of the order's key: the gateway sees a retry.
  $scounter = order_key_reference($GLOBALS['order_key'] ?? '');
  $echoPHP->set_counter($scounter);
  print(htmlspecialchars($echoPHP->EchoResponse) . "<br>");   
  if (!($echoPHP->Submit())) 
  {
  if ($echoPHP->unanswered) order_key_unanswered($echoPHP->unknown);
  if ($echoPHP->unanswered) die('<p class="PaymentUnconfirmed">The payment could not be completed and the card was not charged: the payment service did not give its answer. No order was placed. Please try again in a few minutes.</p>');
         print("We were unable to verify your information.  Please click the back button and recheck the form.<br>");
         echo htmlspecialchars($echoPHP->get_echotype2());
  if ($echoPHP->decline_code == "1013")
  {
  echo "<b>Transaction Declined: Decline code 1013</b><br><br>The merchant account ";
  echo "could not login to the ECHOnline server (maybe your ";
  echo "PIN is incorrect?), or transaction_type or order_type was found to be invalid. To ensure your ECHO-ID and PIN are correct, you should be able ";
  echo "to login to the <a href=\"https://wwws.echo-inc.com/login.asp\">ECHO Merchant Center</a>. ";
  echo "If you can't, please contact <i>ECHO</i> Customer Service at 1-800-262-3246, ext. 1 and ";
  echo "they will help you resolve the problem.";
  echo "<br><br><b>ECHO Response:</b><br>";
  }
  echo "</body></html>";
         echo(htmlspecialchars($echoPHP->decline_code));
         die("");
} 
else 
{ 
// At this point, your transaction was successful.  You can insert your results into your database, etc.
print("<b>Congratulations!</b> Your transaction was successful. ");
}


}
order_key_charged();
$my_body = "";
$MailFrom = '';
$from_name = '';
$from_email = '';
$shopper_email = shopper_address();
$MailFrom = 'From: shop@tea.example' . "\n";
$my_body .= "****************************************************************\n";
$my_body .= 'The Order is as follows (the number shown is the quantity ordered)' . "\n";
$my_body .= 'Ordered on ' . date("F j, Y, g:i a") . "\n";
$my_body .= "****************************************************************\n";
$my_body23 = '';
foreach (ordered_rows($xn) as $i){ if (($xn[$i] ?? '') != '' )$my_body23 .= 'Product ' . $xn[$i] . ' ' . order_line_text($xd[$i] ?? '') . ' @ cost ' . ($xc[$i] ?? '') . ' with ' . ($xq[$i] ?? '') . ' ordered' . ' ' . ($xf[$i] ?? '') . " \n";}
$my_body .= $my_body23;
$my_body .= "************************************\n";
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
$my_body .= 'Payment Method= ' . posted_text('Bill_Type') . "\n";
$my_body .= 'Credit Card Number= XXXXXXXXXXXX' . substr(posted_text('CCnumber'), -4) . "\n";
$my_body .= 'Credit Card Expiration= ' . posted_text('CCdate') . "\n";
$my_body .= "****************************************************************\n";
$my_body .= "This Order was created using Merxly Professional\n";
$my_body .= "****************************************************************\n";
if (!order_mail_send('orders@tea.example', order_mail_subject('Tea order'), posted_cards_note() . $my_body, $MailFrom)) {
order_mail_kept($my_body);
}
$order_shown = ['n' => $xn, 'd' => $xd, 'c' => $xc, 'q' => $xq, 'f' => $xf, 'trans' => (string) ($trans ?? ''), 'order' => (string) ($order ?? '')];
order_key_placed('thanks.php', $order_shown + ($order_extra ?? []));
?> 
<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN" "http://www.w3.org/TR/REC-html40/loose.dtd">

<html lang="en">
<head>
<title>Tea Shop</title>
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
$my_body1 .= "Ordered on ".date("F j, Y, g:i a", (int) (($GLOBALS['order_key_placed_at'] ?? 0) ?: time())) ."\n"."<br>"."<br>";
$my_body31 = ''; foreach (ordered_rows($xn) as $i){ if (($xn[$i] ?? '') != '') {$my_body31 .= 'Product ' . htmlspecialchars(str_replace('\\"', '"', ($xn[$i] ?? '')), ENT_QUOTES) . ' ' . shopper_html(str_replace('\\"', '"', ($xd[$i] ?? ''))) . ' @ cost ' . htmlspecialchars(str_replace('\\"', '"', ($xc[$i] ?? '')), ENT_QUOTES) . ' with ' . htmlspecialchars(str_replace('\\"', '"', ($xq[$i] ?? '')), ENT_QUOTES) . ' ordered' . ' comment ' . htmlspecialchars(str_replace('\\"', '"', ($xf[$i] ?? '')), ENT_QUOTES) . "\n<br>";}}
echo ($again_note ?? '') . ($gateway_said ?? '') . $my_body1 . $my_body31;
?><br><br>  Thank you for your order!<br><BR>We will be contacting you to confirm.<br><BR>If not then <a href="index.html">Click Here</a>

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
<table  class="LogoTable" border= "1" width="250" align="center">  <tr><td><a href="https://merxly.example.com/"><img src="wcreated.jpg" width="250" height="75" border="0" alt="Tea Shop"></a></td>
</tr> </table> 


  <p>&nbsp;</p>
</div>
</body>
</html>
