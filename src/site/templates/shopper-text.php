// What the shopper posted, shown in a page as text. The one markup let
// through is the thumbnail the order pages put before a description: their
// own prefix and a picture's file name, rebuilt from the two as the cart
// pages' script rebuilds it.
function shopper_html($text)
{
    $text = (string) $text;
    $base = '@@thumbnailBase:php@@';
    $start = '<img src="' . $base;
    if ($base !== '' && strncmp($text, $start, strlen($start)) === 0
        && preg_match('~^(\d+)/thumbnails/([^/\x00-\x1f\x7f]+?\.(?:jpg|jpeg|jpe))"><br>~i', substr($text, strlen($start)), $thumb)) {
        $file = strtr(rawurlencode($thumb[2]), ['%21' => '!', '%2A' => '*', '%27' => "'", '%28' => '(', '%29' => ')']);
        return '<img src="' . htmlspecialchars($base . $thumb[1] . '/thumbnails/' . $file, ENT_QUOTES) . '"><br>'
            . htmlspecialchars(substr($text, strlen($start) + strlen($thumb[0])), ENT_QUOTES);
    }
    return htmlspecialchars($text, ENT_QUOTES);
}
