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
