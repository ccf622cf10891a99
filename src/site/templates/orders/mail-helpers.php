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
