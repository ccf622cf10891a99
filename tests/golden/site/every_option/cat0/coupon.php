<?php
function check_value_in_database($s) {
        $contents = coupon_list_text(dirname(__DIR__));
        if ($contents === '') {
                return ("invalid");
        }
        $array01 = preg_split('/\r\n|\r|\n/', $contents);
        //print_r ($array01);
        $count = count($array01);                            #    first count the number of elements in the array
        $i=0;
        for ($i=0;$i<$count;$i++) {                            #loop through each item
            $array01[$i] = trim($array01[$i]);
            if ($array01[$i] === "") {
                continue;
            }
            $array02 = explode(",",$array01[$i]);
            if ($s === $array02[0]) {
                return $array01[$i];
            }
        }
return ("invalid");
}
if (is_file(__DIR__ . '/order-key.php')) { require_once __DIR__ . '/order-key.php'; order_key_sweep(); }
// The small records this site keeps for itself (its orders' keys, its
// visitors' limits, the last number taken from the clock, the order
// counters) live where no upload of the site reaches them (record_place()),
// in folders only the server's own user may enter. Each record is a PHP
// file that ends at its first line, so a server that hands it out anyway
// prints nothing; its data follows as JSON. A record is never changed in
// place: the new text is written whole beside it and renamed over it, so a
// reader sees the old record or the new one, and a script that dies
// half-way leaves the old one. A record that cannot be read, parsed or
// written is left as it is and logged; the caller refuses rather than
// starting again from nothing. The order scripts load these from more than
// one file, so they are defined once.
if (!function_exists('locked_record')) {
function record_head()
{
    // Spelt in two, so that nothing reading this script for its markup
    // takes the string for the end of its PHP.
    return '<?php exit; ?' . ">\n";
}

// Where the site's records are kept. An upload that mirrors the merchant's
// folder onto the server ("rsync --delete", "lftp mirror --delete", an FTP
// client that deletes what is not local) deletes whatever the site holds
// that the merchant's folder does not, so the records live beside the web
// folder wherever PHP may write there: in "<web folder>-shop-records", one
// folder per shop named by the shop's place in the web folder ("shop" for a
// shop at its root, "shop%2Fstore" for one in "/store/"), which stays the
// same over every upload and differs between any two shops of one web
// folder. Only where the host keeps PHP inside the web folder (its
// open_basedir, or a parent it may not write) do they stay in
// "order-records" in the site's root. Records a shop kept there before are
// moved beside the web folder whole the first time it may, so no number
// repeats and no key is forgotten. The shop this computer serves while the
// merchant tries it keeps its records in a folder of the program's own,
// which its server names, so that the test orders never travel up with the
// site. One request keeps to the place it found first.
function record_place($root)
{
    static $places = [];
    $trial = PHP_SAPI === 'cli-server' ? getenv('MERXLY_TRIAL_RECORDS') : false;
    if (is_string($trial) && $trial !== '') return $trial;
    if (isset($places[$root])) return $places[$root];
    $inside = $root . '/order-records';
    $beside = record_place_beside($root);
    if ($beside !== null && !is_dir($beside) && is_dir($inside)) {
        $old_umask = umask(0077);
        $top = dirname($beside);
        if (!is_dir($top) && @mkdir($top, 0700)) {
            @file_put_contents($top . '/index.html', '');
            @file_put_contents($top . '/.htaccess', "Require all denied\n");
        }
        if (!is_dir($top) || (!@rename($inside, $beside) && !is_dir($beside))) {
            error_log('order records: ' . $inside . ' cannot be moved to ' . $beside . ': ' . (error_get_last()['message'] ?? 'unknown error') . '; they are kept where they are');
            $beside = null;
        } else {
            error_log('order records: the records kept in ' . $inside . ' are now kept in ' . $beside . ', where no upload of the site reaches them');
        }
        umask($old_umask);
    }
    $places[$root] = $beside ?? $inside;
    record_copies_out($root, $places[$root]);
    return $places[$root];
}

// Whether a file name is a copy an editor, a file-transfer program or
// Windows leaves beside one of the files the shop keeps to itself or runs
// ("process.php~", "#coupon-list.php#", ".process.php.swp",
// "price-book.php.BAK", "process.~php", "process - Copy.php", "Copy of
// coupon-list.php", "coupon-list (2).php", marks over marks): the copy of a
// script, a counter, a server's configuration or the plain coupon list,
// which no server runs as the script it copies, so one that reads no rules
// hands it out whole. The marks and the files are those the publish takes
// out of the merchant's folder and the root's .htaccess refuses, in any
// case; a copy of a page or a picture is the merchant's own.
function record_copy_of_private($name)
{
    static $marks = [
        ['/^(.+)~$/', '$1'],
        ['/^#(.+)#$/', '$1'],
        ['/^\\.(.+)\\.sw[po]$/i', '$1'],
        ['/^(.+)\\.(bak|swp|swo|orig|old|save|tmp)$/i', '$1'],
        ['/^(.+)\\.~([^.~]+)$/', '$1.$2'],
        ['/^(.+) - copy(?: \\([0-9]+\\))?(\\.[^.]+)?$/i', '$1$2'],
        ['/^copy(?: \\([0-9]+\\))? of (.+)$/i', '$1'],
        ['/^(.+) \\([0-9]+\\)(\\.[^.]+)?$/', '$1$2'],
    ];
    $name = (string) $name;
    while (true) {
        $bare = null;
        foreach ($marks as [$mark, $original]) {
            if (preg_match($mark, $name) === 1) {
                $bare = preg_replace($mark, $original, $name);
                break;
            }
        }
        if (!is_string($bare) || $bare === '') return false;
        if (preg_match('/(\\.(php|asp|class|inc|dat|config)|^\\.htaccess|^coupon\\.txt)$/i', $bare) === 1) return true;
        $name = $bare;
    }
}

// Copies of the shop's private files made on the server itself (an editor
// saving beside a script, Windows copying one) are handed out whole by a
// server that reads no rules, so the scripts take them out of the shop's
// own folders: its root, its category folders and their pages, where the
// publish writes its scripts (not the rest of the web folder, nor the
// picture folders). A copy is moved into "copies-taken-out" among the
// records, kept there for the merchant, where the records lie beside the
// web folder; where they lie in the site, which a server that reads no
// rules may hand out too, it is deleted. Each is logged once, by the
// request that takes it out. The folders are looked through at most once a
// minute (a marker's time in the records says when they were last), so a
// request pays one stat for it; the look comes after the request's own
// work, once the answer has gone where the server can send it early.
function record_copies_out($root, $place)
{
    $marker = $place . '/copies-looked-for';
    $now = time();
    $seen = @filemtime($marker);
    if (is_int($seen) && $seen > $now - 60 && $seen <= $now) return;
    // Marked before the look, so that requests at once look once; records
    // not begun yet are marked once the first copy is moved among them.
    $marked = is_dir($place) && record_copies_marked($marker);
    register_shutdown_function(function () use ($root, $place, $marked) {
        register_shutdown_function(function () use ($root, $place, $marked) {
            if (function_exists('fastcgi_finish_request')) fastcgi_finish_request();
            record_copies_look($root, $place);
            if (!$marked && is_dir($place)) record_copies_marked($place . '/copies-looked-for');
        });
    });
}

// Takes the copies out of the shop's folders; links are neither followed
// nor moved.
function record_copies_look($root, $place)
{
    $now = time();
    $folders = [''];
    foreach (is_array($names = @scandir($root)) ? $names : [] as $name) {
        if (preg_match('/^cat[0-9]+$/D', $name) !== 1 || is_link($root . '/' . $name) || !is_dir($root . '/' . $name)) continue;
        $folders[] = $name;
        if (!is_link($root . '/' . $name . '/pages') && is_dir($root . '/' . $name . '/pages')) $folders[] = $name . '/pages';
    }
    $taken = null;
    foreach ($folders as $folder) {
        $path = $folder === '' ? $root : $root . '/' . $folder;
        // Every copy of a private file holds the name of the kind of file
        // it copies, which the pages and pictures that fill a folder do
        // not: the folder's names are sifted by that first, at once.
        $names = @scandir($path, SCANDIR_SORT_NONE);
        $names = is_array($names) ? preg_grep('/php|asp|class|inc|dat|config|htaccess|coupon/i', $names) : [];
        foreach ($names as $name) {
            // What a publish is writing into this folder is its own.
            if (strncmp($name, '.merxly-writing-', 16) === 0 || !record_copy_of_private($name)) continue;
            $file = $path . '/' . $name;
            if (is_link($file) || !is_file($file)) continue;
            if (record_in_site($root)) {
                if (@unlink($file)) {
                    error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, which a server without the site\'s rules hands out whole, was deleted');
                } elseif (file_exists($file)) {
                    error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, cannot be deleted: ' . (error_get_last()['message'] ?? 'unknown error') . '; a server without the site\'s rules hands it out');
                }
                continue;
            }
            $taken ??= 'copies-taken-out/' . gmdate('Ymd-His', $now);
            $into = record_folder($root, $folder === '' ? $taken : $taken . '/' . $folder);
            if ($into === null || file_exists($into . '/' . $name)) {
                error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, cannot be moved among the records; a server without the site\'s rules hands it out');
            } elseif (@rename($file, $into . '/' . $name)) {
                error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, which a server without the site\'s rules hands out whole, was moved to ' . $into . '/' . $name);
            } elseif (file_exists($file)) {
                error_log('shop files: ' . $file . ', a copy of a file the shop keeps to itself, cannot be moved to ' . $into . ': ' . (error_get_last()['message'] ?? 'unknown error') . '; a server without the site\'s rules hands it out');
            }
        }
    }
}

function record_copies_marked($marker)
{
    $old_umask = umask(0077);
    $marked = @touch($marker);
    umask($old_umask);
    return $marked;
}

// The folder beside the web folder that holds this shop's records, or null
// where PHP may not make it. The web folder is the server's document root
// when the shop lies in it, else the shop's own folder (a folder the server
// serves under an alias of its own).
function record_place_beside($root)
{
    $site = @realpath($root);
    if (!is_string($site)) return null;
    $web = $site;
    $below = '';
    $document = (string) ($_SERVER['DOCUMENT_ROOT'] ?? '');
    $document = $document !== '' ? @realpath($document) : false;
    if (is_string($document) && $document !== dirname($document)
        && strncmp($site . DIRECTORY_SEPARATOR, $document . DIRECTORY_SEPARATOR, strlen($document) + 1) === 0) {
        $web = $document;
        $below = (string) substr($site, strlen($document) + 1);
    }
    $parent = dirname($web);
    if ($parent === $web) return null;
    $top = $parent . DIRECTORY_SEPARATOR . basename($web) . '-shop-records';
    if (!record_place_allowed($top) || (!is_dir($top) && !is_writable($parent))) return null;
    return $top . DIRECTORY_SEPARATOR . 'shop' . ($below === '' ? '' : rawurlencode('/' . str_replace(DIRECTORY_SEPARATOR, '/', $below)));
}

// Whether the host's open_basedir lets scripts into the folder: judged
// from the setting itself, since asking the file system about a folder
// outside it warns.
function record_place_allowed($folder)
{
    $allowed = (string) ini_get('open_basedir');
    if ($allowed === '') return true;
    foreach (explode(PATH_SEPARATOR, $allowed) as $base) {
        $base = rtrim($base, '/\\');
        if ($base === '' || $base === '.') continue;
        if (strncmp($folder . DIRECTORY_SEPARATOR, $base . DIRECTORY_SEPARATOR, strlen($base) + 1) === 0) return true;
    }
    return false;
}

// The folder $sub of the site's records (made owner-only, with an empty
// index and, at the top and in the folder that holds it beside the web
// folder, a ".htaccess" that refuses every request, when it is missing),
// or null.
function record_folder($root, $sub)
{
    $folder = record_place($root);
    // Beside the web folder, the folder that holds every shop's records
    // comes first.
    $levels = is_dir(dirname($folder)) ? [] : [dirname($folder)];
    $levels[] = $folder;
    foreach ($sub === '' ? [] : explode('/', $sub) as $part) {
        $folder .= '/' . $part;
        $levels[] = $folder;
    }
    if (is_dir($folder)) return $folder;
    $old_umask = umask(0077);
    foreach ($levels as $level) {
        if (is_dir($level)) continue;
        if (!@mkdir($level, 0700) && !is_dir($level)) {
            umask($old_umask);
            error_log('order records: the folder ' . $level . ' cannot be made: ' . (error_get_last()['message'] ?? 'unknown error'));
            return null;
        }
        @file_put_contents($level . '/index.html', '');
        // The records know when they began, so that a post of a key made
        // before them (records an upload deleted, a backup put back) is
        // told from one they forgot.
        if ($level === record_place($root)) @file_put_contents($level . '/began.php', record_head() . json_encode(['began' => time()]) . "\n");
        // The folder beside the web folder may itself lie in another web
        // folder (a site whose folder is inside another's).
        if ($level === record_place($root) || $level === dirname(record_place($root))) @file_put_contents($level . '/.htaccess', "Require all denied\n");
    }
    umask($old_umask);
    return $folder;
}

// When the site's records began, writing nothing: the time their folder
// was made; null where there are none yet (the post that finds none
// begins them); 0 for records made before they kept the time, which
// account for every key since.
function record_began($root)
{
    $place = record_place($root);
    if (!is_dir($place)) return null;
    $data = record_decode((string) @file_get_contents($place . '/began.php'));
    return is_array($data) && is_int($data['began'] ?? null) ? $data['began'] : 0;
}

// Whether the records lie in the site's own folder, where an upload that
// mirrors the merchant's folder may delete them.
function record_in_site($root)
{
    return record_place($root) === $root . '/order-records';
}

// A record's data from the file's text: a file just made (empty) holds
// nothing yet; anything that is not a record gives null.
function record_decode($text)
{
    if ($text === '') return [];
    $head = record_head();
    if (strncmp($text, $head, strlen($head)) !== 0) return null;
    $data = json_decode(substr($text, strlen($head)), true);
    return is_array($data) ? $data : null;
}

// Opens the record file and takes its lock ($lock: LOCK_SH or LOCK_EX,
// maybe with LOCK_NB). A record renamed over while this waited for the lock
// is opened again. Gives [handle, text]; ['missing'] when reading a file
// that is not there; ['held'] when LOCK_NB found the lock taken; null when
// the file cannot be opened or locked (logged).
function record_open($file, $lock)
{
    $write = ($lock & LOCK_EX) !== 0;
    for ($tries = 0; $tries < 100; $tries++) {
        $old_umask = umask(0077);
        $fp = @fopen($file, $write ? 'c+' : 'r');
        umask($old_umask);
        if ($fp === false) {
            clearstatcache();
            // Not there yet, in folders that are folders: nothing kept.
            $held = $file;
            while (!file_exists($held) && dirname($held) !== $held) $held = dirname($held);
            if (!$write && $held !== $file && is_dir($held)) return ['missing'];
            // Made by a claim just after the attempt: read as it is now.
            if (!$write && $held === $file && is_readable($file)) continue;
            error_log('order records: ' . $file . ' cannot be opened: ' . (error_get_last()['message'] ?? 'unknown error'));
            return null;
        }
        $would = 0;
        if (!flock($fp, $lock, $would)) {
            fclose($fp);
            if ($would) return ['held'];
            error_log('order records: ' . $file . ' cannot be locked');
            return null;
        }
        clearstatcache(true, $file);
        $now = @stat($file);
        if ($now !== false && $now['ino'] === fstat($fp)['ino']) {
            $text = stream_get_contents($fp);
            if ($text === false) {
                fclose($fp);
                error_log('order records: ' . $file . ' cannot be read');
                return null;
            }
            return [$fp, $text];
        }
        fclose($fp);
    }
    error_log('order records: ' . $file . ' kept changing while it was opened');
    return null;
}

// Writes the record whole beside the file and renames it over; false (and
// nothing changed) when it cannot be encoded or written. Posted text that
// is not UTF-8 is kept with its bad bytes replaced.
function record_write($file, $data)
{
    $json = json_encode($data, JSON_INVALID_UTF8_SUBSTITUTE | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE);
    if (!is_string($json)) {
        error_log('order records: ' . $file . ' cannot be written: ' . json_last_error_msg());
        return false;
    }
    $text = record_head() . $json . "\n";
    $temp = dirname($file) . '/.' . basename($file) . '.' . bin2hex(random_bytes(6)) . '.tmp';
    $old_umask = umask(0077);
    $fp = @fopen($temp, 'x');
    umask($old_umask);
    $written = $fp !== false && @fwrite($fp, $text) === strlen($text) && fflush($fp);
    if ($fp !== false) fclose($fp);
    if ($written && @rename($temp, $file)) return true;
    error_log('order records: ' . $file . ' cannot be written: ' . (error_get_last()['message'] ?? 'unknown error'));
    @unlink($temp);
    return false;
}

// The record $name of the folder $sub read under a shared lock, writing
// nothing: its data ([] when there is none), or null when it cannot be
// read (logged).
function record_read($root, $sub, $name)
{
    $file = record_place($root) . '/' . $sub . '/' . $name . '.php';
    $opened = record_open($file, LOCK_SH);
    if ($opened === null) return null;
    if ($opened[0] === 'missing') return [];
    [$fp, $text] = $opened;
    fclose($fp);
    $data = record_decode($text);
    if ($data === null) error_log('order records: ' . $file . ' is not a record this site wrote; it is left as it is');
    return $data;
}

// The record $name of the folder $sub changed under its lock: $change is
// handed the data to change and its answer is returned. A record that
// cannot be read, parsed or written gives null and is left as it was.
function locked_record($root, $sub, $name, $change)
{
    $folder = record_folder($root, $sub);
    if ($folder === null) return null;
    $file = $folder . '/' . $name . '.php';
    $opened = record_open($file, LOCK_EX);
    if ($opened === null) return null;
    [$fp, $text] = $opened;
    $data = record_decode($text);
    $result = null;
    if ($data === null) {
        error_log('order records: ' . $file . ' is not a record this site wrote; it is left as it is');
    } else {
        $result = $change($data);
        if (!record_write($file, $data)) $result = null;
    }
    fclose($fp);
    return $result;
}
}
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
// How often one visitor address may make this site do something that costs
// (mail to an address the visitor typed, a coupon guess): the moments of the
// last hour, kept per kind and address in one of 256 small records, so a
// busy hour costs each call only its own share. With $take false the call
// only asks and writes nothing; with true it also counts one. A record that
// cannot be kept refuses, so a broken server is never an open one. $who
// names another visitor than the address (a cart).
function visitor_limit($root, $kind, $limit, $take, $who = null)
{
    $who = $kind . ' ' . ($who ?? (string) ($_SERVER['REMOTE_ADDR'] ?? ''));
    $bucket = substr(md5($who), 0, 2);
    $now = time();
    $recent = function ($moments) use ($now) {
        return is_array($moments) ? array_values(array_filter($moments, function ($t) use ($now) {
            return is_int($t) && $t > $now - 3600;
        })) : [];
    };
    if (!$take) {
        $known = record_read($root, 'limits', $bucket);
        return is_array($known) && count($recent($known[$who] ?? [])) < $limit;
    }
    return locked_record($root, 'limits', $bucket, function (&$known) use ($who, $limit, $recent, $now) {
        foreach ($known as $key => $moments) {
            $moments = $recent($moments);
            if ($moments === []) unset($known[$key]); else $known[$key] = $moments;
        }
        $allowed = count($known[$who] ?? []) < $limit;
        if ($allowed) $known[$who][] = $now;
        return $allowed;
    }) === true;
}

// Coupon guesses are limited where they come from: ten unknown codes an hour
// stop the cart that made them (named by its order key; a request that names
// none counts as its address's one cart without a key), so that one
// shopper's guesses never refuse another's good coupon at the same address
// - a household, an office, a proxy - and an address is stopped only by a
// flood of guesses that no such crowd sends. With $unknown the code is
// counted as a guess; a known code only asks. With $flood false the
// address's flood is not asked: an order that names a known code is refused
// for its own cart's guesses only.
function coupon_tries($root, $cart, $unknown, $flood = true)
{
    $cart = is_string($cart) && preg_match('/^[0-9a-f]{32}$/D', $cart) === 1 ? 'cart ' . $cart : null;
    return visitor_limit($root, 'coupon', 10, $unknown, $cart)
        && (!$flood || visitor_limit($root, 'coupon-flood', 500, $unknown));
}
header("Content-Type: text/plain");
if (!isset($_GET["value"]) || !is_string($_GET["value"])) {
echo "invalid";
} else {
$answer = check_value_in_database($_GET["value"]);
// An unknown code is counted and answered in one step under the cart's and
// the address's locks, so a burst of guesses at once gets no more answers
// than one after another; a known code only asks. A limit that cannot be
// kept refuses. The cart is the one the cart page names by its order key.
if (!coupon_tries(dirname(__DIR__), $_GET['cart'] ?? '', $answer === "invalid")) $answer = "busy";
echo $answer;
}
?>
