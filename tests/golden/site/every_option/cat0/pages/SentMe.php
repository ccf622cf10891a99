<?php 
// A value the request carries, as text: the posted form unless another list
// ($_GET, $_REQUEST, $_SERVER) is named. A missing value, or one sent in
// another shape (a list, say), reads as empty. Every page that reads the
// request has this one; a page that includes another keeps the first.
if (!function_exists('posted_text')) {
    function posted_text($name, $from = null)
    {
        $value = ($from ?? $_POST)[$name] ?? '';
        return is_string($value) ? $value : '';
    }
}
function mxh($v) { return htmlspecialchars($v, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8'); }
function mxcap($v, $n) { return preg_match('/^.{0,' . $n . '}/su', $v, $m) === 1 ? $m[0] : substr($v, 0, $n); }
// A header text as RFC 2047 has it: plain when it is printable ASCII,
// otherwise UTF-8 in encoded words of at most 75 characters, none of which
// splits a character.
function mx_subject($v)
{
    $v = str_replace(["\r", "\n"], ' ', $v);
    if (preg_match('/[^\x20-\x7e]/', $v) !== 1) return $v;
    $words = [];
    preg_match_all('/.{1,45}(?![\x80-\xbf])/s', $v, $pieces);
    foreach ($pieces[0] as $piece) $words[] = '=?UTF-8?B?' . base64_encode($piece) . '?=';
    return implode(' ', $words);
}
// A small record this site keeps for itself (its visitors' limits, its
// orders' keys): a JSON file outside the web folder that only the server's
// own user may read, one per kind and site, read and written under its
// lock. $change is handed the record to change and its answer is
// returned; a file that cannot be kept gives null. The order scripts load
// it from more than one file, so it is defined once.
if (!function_exists('locked_record')) {
function locked_record($kind, $root, $change)
{
    $file = rtrim(sys_get_temp_dir(), '/\\') . '/merxly-' . $kind . '-' . md5((string) realpath($root)) . '.json';
    $old_umask = umask(0077);
    $fp = @fopen($file, 'c+');
    umask($old_umask);
    if ($fp === false) return null;
    if (!flock($fp, LOCK_EX)) {
        fclose($fp);
        return null;
    }
    $known = json_decode((string) stream_get_contents($fp), true);
    $known = is_array($known) ? $known : [];
    $result = $change($known);
    ftruncate($fp, 0);
    rewind($fp);
    fwrite($fp, (string) json_encode($known));
    fflush($fp);
    flock($fp, LOCK_UN);
    fclose($fp);
    return $result;
}
}
// How often one visitor address may make this site do something that costs
// (mail to an address the visitor typed, a coupon guess): the moments of the
// last hour, kept per kind and address in the site's locked record of
// limits. With $take false the call only asks; with true it also counts
// one. A record that cannot be kept refuses, so a broken server is never an
// open one.
function visitor_limit($root, $kind, $limit, $take)
{
    return locked_record('limits', $root, function (&$known) use ($kind, $limit, $take) {
        $now = time();
        foreach ($known as $key => $moments) {
            $moments = is_array($moments) ? array_values(array_filter($moments, function ($t) use ($now) {
                return is_int($t) && $t > $now - 3600;
            })) : [];
            if ($moments === []) unset($known[$key]); else $known[$key] = $moments;
        }
        $key = $kind . ' ' . (string) ($_SERVER['REMOTE_ADDR'] ?? '');
        $allowed = count($known[$key] ?? []) < $limit;
        if ($allowed && $take) $known[$key][] = $now;
        return $allowed;
    }) === true;
}
$mxFrom = str_replace(["\r", "\n"], '', 'shop@pottery.example');
$mxSubject = 'Product recommendation';
$mxText = ' is sending you this email to recommend the below product. Just click the URL below to see the product';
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
$headers .= 'Date: ' . date('r') . "\n";
$headers .= "MIME-Version: 1.0\n";
$headers .= 'Content-Type: multipart/mixed; boundary="' . $boundary . "\"\n";
$headers .= 'X-Mailer: Merxly';
$message = "This is a multi-part message in MIME format.\n\n";
$message .= '--' . $boundary . "\nContent-Type: text/html; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n\n";
$message .= mxh($sname) . $mxText . "<BR>\n";
$message .= mxh($optmsg) . "<BR>\n";
$message .= '<a href="' . mxh($link) . '">' . mxh($link) . "</a>\n";
$message .= '--' . $boundary . "--\n";
mail($remail, mx_subject($mxSubject), $message, $headers);
}
?> 
<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN" "http://www.w3.org/TR/REC-html40/loose.dtd"><html lang="en"><head><title>Pottery Shop</title><META  HTTP-EQUIV="imagetoolbar" CONTENT="no"> <META  HTTP-EQUIV="content-type" CONTENT="text/html; charset=utf-8"><LINK href="../../MXPDefault.css" type="text/css" rel="stylesheet"> </head><body   class="BodyNoJS" bgcolor="#4D839A" text="#000000" link="#005478" vlink="#CFDFE6" Alink="#CFDFE6"><div align="center"><p><SCRIPT  language="JavaScript"  SRC="../includes/above.js"></SCRIPT></p></div><br><br>
<?php if ($mxSent) { ?>
<p align="center"><br><br><?php echo mxh($sname); ?> 
 <?php echo $mxText; ?>
<BR><a href="<?php echo mxh($link); ?>">  <?php echo mxh($link); ?> </a> 
<?php } elseif ($mxFrom === '') { ?>
<p align="center">This shop cannot send e-mail: its sender address is not set. No message was sent.</p>
<?php } elseif ($mxAccepted) { ?>
<p align="center">Too many messages were sent from your address; no message was sent. Please try again later.</p>
<?php } else { ?>
<p align="center">The recipient's e-mail address was not accepted; no message was sent.</p>
<?php } ?>
<div align="center">   <p><SCRIPT  language="JavaScript"  SRC="../includes/below.js"></SCRIPT></p><br>  <table  class="LogoTable" border= "1" width="250" align="center">  <tr><td><a href="https://merxly.example.com/"><img src="../wcreated.jpg" width="250" height="75" border="0" alt="Pottery Shop"></a></td></tr> </table>   <p>&nbsp;</p></div></body></html>