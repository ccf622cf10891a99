// A cart line's description as the mail shows it: the page's thumbnail
// prefix taken off, everything else kept as the shopper saw it.
function order_line_text($text)
{
    return (string) preg_replace('/^<img src="[^"<>]*"><br>/', '', $text);
}
// Plain UTF-8 text unless the mail is already built as MIME parts.
function order_mail_headers($headers)
{
    if (stripos($headers, 'MIME-Version:') !== false) return $headers;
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
