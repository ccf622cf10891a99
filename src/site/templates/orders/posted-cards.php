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
const POSTED_CARD_ISSUERS = '@@issuers:php@@';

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
