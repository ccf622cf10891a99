$mxFrom = str_replace(["\r", "\n"], '', '@@from:php@@');
$mxSubject = '@@subject:php@@';
$mxText = '@@text:php@@';
$remail = posted_text('remail');
$sname = mxcap(posted_text('sname'), 100);
$optmsg = mxcap(posted_text('optmsg'), 2000);
$link = posted_text('itemName');
$parts = strlen($link) <= 2000 ? parse_url($link) : false;
$host = strtolower(posted_text('SERVER_NAME', $_SERVER));
$base = rtrim(str_replace('\\', '/', dirname(posted_text('SCRIPT_NAME', $_SERVER), 3)), '/') . '/';
$root = realpath(dirname(__DIR__, 2));
$page = is_array($parts) && isset($parts['path']) && strpos($parts['path'], $base) === 0 ? realpath($root . '/' . rawurldecode(substr($parts['path'], strlen($base)))) : false;
$sameSite = is_array($parts) && isset($parts['scheme'], $parts['host']) && in_array(strtolower($parts['scheme']), array('http', 'https'), true) && $host !== '' && strtolower($parts['host']) === $host && (!isset($parts['port']) || (string) $parts['port'] === posted_text('SERVER_PORT', $_SERVER)) && $root !== false && is_string($page) && strpos($page, $root . DIRECTORY_SEPARATOR) === 0 && is_file($page);
if ($sameSite) $link = strtolower($parts['scheme']) . '://' . $host . (isset($parts['port']) ? ':' . $parts['port'] : '') . $parts['path'];
$mxAccepted = $mxFrom !== '' && $sameSite && strlen($remail) <= 254 && preg_match('/^[A-Za-z0-9.!#$%&\'*+\/=?^_`{|}~-]+@[A-Za-z0-9-]+(\.[A-Za-z0-9-]+)+$/D', $remail) === 1;
$mxSent = $mxAccepted && visitor_limit(dirname(__DIR__, 2), 'mail', 5, true);
if ($mxSent) {
$boundary = '==' . md5(uniqid(time(), true)) . '==';
$headers = 'From: ' . $mxFrom . "\n";
