<?php
// Routes every request of the shop served on this computer. On the web the
// server keeps some of the site's files to itself (the ".htaccess" written
// beside them says which, for Apache); PHP's own server reads no
// ".htaccess", so this script answers "not found" for them: dot-files
// (but for the "/.well-known/" a certificate authority checks), the order
// counters, the folder of records the order scripts keep, the coupon list,
// and whatever the ".htaccess" of the root or of any folder on the way
// denies (a shop in a folder of its own brings its own). Everything else is
// served as it is. The path is judged as the server will serve it:
// decoded, with repeated slashes and "." and ".." taken out, so that
// "//coupon.txt" or "/x/../coupon.txt" is the coupon list, and cut at its
// query or fragment, whichever comes first (the server serves
// "/coupon.txt#x" as the list too); a path that cannot be decoded, or holds
// a NUL byte, is refused outright.
$root = realpath($_SERVER['DOCUMENT_ROOT'] ?? '');
$path = local_path((string) ($_SERVER['REQUEST_URI'] ?? '/'));
if ($path === null) {
    http_response_code(400);
    header('Content-Type: text/plain; charset=UTF-8');
    echo "Bad Request\n";
    return true;
}

// The path of the request as a list of segments, or null when it cannot be
// read as one. A request that names the server ("http://host/path") is read
// from its path, as the server does.
function local_path($uri)
{
    $raw = preg_split('~[?#]~', $uri, 2)[0];
    if (preg_match('~^[A-Za-z][A-Za-z0-9+.-]*://[^/]*~', $raw, $authority) === 1) {
        $raw = substr($raw, strlen($authority[0]));
    }
    if (preg_match('~%(?![0-9A-Fa-f]{2})~', $raw) === 1) return null;
    $decoded = rawurldecode($raw);
    if (strpos($decoded, "\0") !== false) return null;
    $segments = [];
    foreach (explode('/', $decoded) as $segment) {
        if ($segment === '' || $segment === '.') continue;
        if ($segment === '..') {
            array_pop($segments);
            continue;
        }
        $segments[] = $segment;
    }
    return $segments;
}

function local_denied_patterns($root)
{
    $text = @file_get_contents($root . '/.htaccess');
    $patterns = [];
    if (!is_string($text)) return $patterns;
    preg_match_all('~<(Files|FilesMatch)\s+"?([^">]*)"?\s*>(.*?)</\1>~is', $text, $blocks, PREG_SET_ORDER);
    foreach ($blocks as $block) {
        if (!preg_match('~require\s+all\s+denied|deny\s+from\s+all~i', $block[3])) continue;
        $patterns[] = strcasecmp($block[1], 'Files') === 0
            ? '~^' . preg_quote($block[2], '~') . '$~i'
            : '~' . str_replace('~', '\~', $block[2]) . '~i';
    }
    return $patterns;
}

// The coupon lists a shop may hold at its root: the one the scripts read,
// and a plain list an earlier publish left there.
function local_coupon_lists($root)
{
    $found = [];
    foreach (['coupon-list.php', 'coupon.txt'] as $name) {
        $real = realpath($root . '/' . $name);
        if ($real !== false) $found[] = $real;
    }
    return $found;
}

function local_denied($root, $path)
{
    if ($root === false) return false;
    $folders = [$root];
    $walked = '';
    foreach ($path as $index => $segment) {
        $challenge = $index === 0 && $segment === '.well-known';
        if (($segment[0] === '.' && !$challenge) || preg_match('~\.dat$~i', $segment) || strcasecmp($segment, 'order-records') === 0) return true;
        $walked .= '/' . $segment;
        $file = realpath($root . $walked);
        if ($file === false) continue;
        if (is_dir($file)) {
            $folders[] = $file;
            continue;
        }
        if (!is_file($file)) continue;
        foreach ($folders as $folder) {
            foreach (local_denied_patterns($folder) as $pattern) {
                if (@preg_match($pattern, $segment) === 1) return true;
            }
            if (in_array($file, local_coupon_lists($folder), true)) return true;
        }
    }
    return false;
}

if (local_denied($root, $path)) {
    http_response_code(404);
    header('Content-Type: text/html; charset=UTF-8');
    echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Not Found</title></head>"
        . "<body><h1>Not Found</h1><p>The requested resource was not found on this server.</p></body></html>\n";
    return true;
}
return false;
