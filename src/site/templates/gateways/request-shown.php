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
