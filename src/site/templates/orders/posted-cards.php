// A card number in a field other than the card's own (a browser that gave
// a reloaded form its text back by place, a shopper who typed it into the
// wrong box) is masked as the card field is before anything reads the
// post, so no mail, log, record or gateway gets it in clear. The cart's
// own rows are the shop's text, not the shopper's, and the order keys are
// the cart's random hex: both stay as posted.
function posted_card_masked($text)
{
    // A run of figures is read group by group (a space or a dash between two
    // groups), so a card number typed beside other figures ("qty 2 4111 1111
    // 1111 1111 12 30") is found inside the run; the longest groups from one
    // start that make 13 to 19 digits and pass the card check are masked.
    return preg_replace_callback('/[0-9]+(?:[ -][0-9]+)*/', function ($found) {
        $parts = preg_split('/([ -])/', $found[0], -1, PREG_SPLIT_DELIM_CAPTURE);
        $masked = '';
        for ($at = 0; $at < count($parts); $at += 2) {
            $card = null;
            for ($end = $at, $digits = ''; $end < count($parts); $end += 2) {
                $digits .= $parts[$end];
                if (strlen($digits) > 19) break;
                if (strlen($digits) >= 13 && posted_card_checked($digits)) $card = [$end, $digits];
            }
            if ($card !== null) {
                $masked .= 'XXXXXXXXXXXX' . substr($card[1], -4);
                $at = $card[0];
            } else {
                $masked .= $parts[$at];
            }
            $masked .= $parts[$at + 1] ?? '';
        }
        return $masked;
    }, $text);
}
// Whether the digits pass the check every card number passes (Luhn's).
function posted_card_checked($digits)
{
    $sum = 0;
    for ($at = strlen($digits) - 1, $doubled = false; $at >= 0; $at--, $doubled = !$doubled) {
        $digit = (int) $digits[$at] * ($doubled ? 2 : 1);
        $sum += $digit > 9 ? $digit - 9 : $digit;
    }
    return $sum % 10 === 0;
}
// The fields whose card number was masked, named to the merchant.
$posted_cards_masked = [];
foreach ($_POST as $name => $value) {
    if (!is_string($name) || in_array($name, ['CCnumber', 'n', 'd', 'c', 's', 'q'], true) || stripos($name, 'key') !== false) continue;
    foreach (is_array($value) ? $value : [$value] as $row => $text) {
        if (!is_string($text) || ($masked = posted_card_masked($text)) === $text) continue;
        if (is_array($value)) $_POST[$name][$row] = $masked;
        else $_POST[$name] = $masked;
        $posted_cards_masked[$name] = true;
    }
}
