// A card number in a field other than the card's own (a browser that gave
// a reloaded form its text back by place, a shopper who typed it into the
// wrong box) is masked as the card field is before anything reads the
// post, so no mail, log, record or gateway gets it in clear. The cart's
// own rows are the shop's text, not the shopper's, and the order keys are
// the cart's random hex: both stay as posted.
function posted_card_masked($text)
{
    return preg_replace_callback('/(?<![0-9])[0-9](?:[ -]?[0-9]){12,18}(?![0-9])/', function ($found) {
        $digits = preg_replace('/[^0-9]/', '', $found[0]);
        $sum = 0;
        for ($at = strlen($digits) - 1, $doubled = false; $at >= 0; $at--, $doubled = !$doubled) {
            $digit = (int) $digits[$at] * ($doubled ? 2 : 1);
            $sum += $digit > 9 ? $digit - 9 : $digit;
        }
        return $sum % 10 === 0 ? 'XXXXXXXXXXXX' . substr($digits, -4) : $found[0];
    }, $text);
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
