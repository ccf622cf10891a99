// The coupon list as the publish brings it into the site: "coupon-list.php"
// at the root, a PHP file that only returns the list's text, so a server
// that hands it out prints nothing. Empty when there is none.
function coupon_list_text($root)
{
    $file = $root . '/coupon-list.php';
    if (!is_file($file) || !is_readable($file)) return '';
    $text = include $file;
    if (!is_string($text)) return '';
    if (strncmp($text, "\xEF\xBB\xBF", 3) === 0) $text = substr($text, 3);
    return $text;
}
