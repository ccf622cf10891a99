// The coupon list as the publish brings it into the site: "coupon-list.php"
// at the root, a PHP file that only returns the list's text, so a server
// that hands it out prints nothing. Empty when there is none. The plain
// list "coupon.txt" an older publish left beside it, which a server without
// the site's rules hands out with every code, is removed (and logged) by
// the first request that finds it, once this list holds each of its lines.
function coupon_list_text($root)
{
    $file = $root . '/coupon-list.php';
    if (!is_file($file) || !is_readable($file)) return '';
    $text = include $file;
    if (!is_string($text)) return '';
    if (strncmp($text, "\xEF\xBB\xBF", 3) === 0) $text = substr($text, 3);
    coupon_list_old($root . '/coupon.txt', $text);
    return $text;
}

function coupon_list_old($old, $text)
{
    if (!is_file($old)) return;
    $lines = static fn ($list) => array_filter(array_map('trim', preg_split('/\r\n|\r|\n/', (string) $list)), 'strlen');
    $kept = $lines($text);
    $left = array_diff($lines(preg_replace('/^\xEF\xBB\xBF/', '', (string) @file_get_contents($old))), $kept);
    if ($left !== []) {
        error_log('coupon list: ' . $old . ', a plain list an older publish left on the server, holds codes coupon-list.php does not; it is left there, and a server may hand it out');
    } elseif (@unlink($old)) {
        error_log('coupon list: ' . $old . ', the plain list an older publish left on the server, was removed: coupon-list.php holds its codes');
    } else {
        error_log('coupon list: ' . $old . ', the plain list an older publish left on the server, cannot be removed: ' . (error_get_last()['message'] ?? 'unknown error'));
    }
}
