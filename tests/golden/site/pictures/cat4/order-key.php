<?php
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
// One order, placed once. Every order form carries its cart's key; the
// first post that carries it places the order, and every later one (a
// reload, a double click, the Back button, a replay) is shown the order
// already placed. Each key has a record of its own in the site's records
// (its folder named by the key's first two digits), so claiming, placing
// and looking up cost the same whatever the number of orders kept. The
// script that claims a key holds the lock of the key's record for as long
// as it runs: a second post that finds the lock taken is told the order is
// being placed, and when the script ends without placing the order (a
// declined card, a gateway that timed out) the key is freed. Before any
// gateway is asked the key's record holds the order with the state
// "charging", and placing it only updates that record: a script that died
// on the way (killed during the gateway's call, its mail or its last
// write) leaves the order "charging", and a later post of its key is never
// charged again by itself - the shopper is told the payment is being
// checked and the merchant is told to confirm it. A placed order is
// remembered for a month.

// The key a post or an address names: 32 hexadecimal digits, else ''.
function order_key_named($value)
{
    return is_string($value) && preg_match('/^[0-9a-f]{32}$/D', $value) === 1 ? $value : '';
}

function order_key_folder($key)
{
    return 'orders/' . substr($key, 0, 2);
}

// What is known of a key, writing nothing: null when nothing, ['state' =>
// 'claimed'] while a script places it, the record of an order placed or
// left "charging" by a script that died, or false when its record cannot
// be read (logged).
function order_key_entry($key)
{
    if ($key === '') return null;
    $file = record_place(dirname(__DIR__)) . '/' . order_key_folder($key) . '/' . $key . '.php';
    $opened = record_open($file, LOCK_SH | LOCK_NB);
    if ($opened === null) return false;
    if ($opened[0] === 'missing') return null;
    if ($opened[0] === 'held') return ['state' => 'claimed'];
    [$fp, $text] = $opened;
    fclose($fp);
    $entry = record_decode($text);
    if ($entry === null) {
        error_log('order records: ' . $file . ' is not a record this site wrote; it is left as it is');
        return false;
    }
    return in_array($entry['state'] ?? '', ['placed', 'charging'], true) ? $entry : null;
}

function order_key_unkept()
{
    http_response_code(503);
    header('Content-Type: text/plain; charset=UTF-8');
    echo "No order was placed: this server cannot keep track of its orders just now. Please try again later.\n";
    exit;
}

// Takes the lock of the key's record for this script: the handle, the file
// and what the record holds ([] for a record just made); 'held' when
// another script holds it or the order is placed, null when the record
// cannot be kept (logged).
function order_key_lock($key)
{
    $folder = record_folder(dirname(__DIR__), order_key_folder($key));
    if ($folder === null) return null;
    $file = $folder . '/' . $key . '.php';
    for ($tries = 0; $tries <= 50; $tries++) {
        // Pages that keep reading it: the last try waits its turn.
        $opened = record_open($file, $tries < 50 ? LOCK_EX | LOCK_NB : LOCK_EX);
        if ($opened === null) return null;
        if ($opened[0] === 'held') {
            // Only a script that claimed the key holds its lock alone; a
            // page that reads it shares the lock for a moment.
            $probe = @fopen($file, 'r');
            $shared = $probe !== false && flock($probe, LOCK_SH | LOCK_NB);
            if ($probe !== false) fclose($probe);
            if (!$shared) return 'held';
            usleep(2000);
            continue;
        }
        [$fp, $text] = $opened;
        $entry = record_decode($text);
        if ($entry === null) {
            fclose($fp);
            error_log('order records: ' . $file . ' is not a record this site wrote; it is left as it is');
            return null;
        }
        if (($entry['state'] ?? '') === 'placed') {
            fclose($fp);
            return 'held';
        }
        return [$fp, $file, $entry];
    }
    return null;
}

// What the key's record keeps of the order while it is charged: the lines,
// the server's figures and the shopper's fields the mails are made of -
// never the card's number, expiry or code.
function order_key_order($posted)
{
    $kept = [];
    foreach ($posted as $name => $value) {
        if (!is_string($name) || preg_match('/^(CC|order_key(_was|_made)?$|order_unaccounted$)/', $name) === 1) continue;
        if (is_string($value)) {
            $kept[$name] = $value;
        } elseif (is_array($value) && in_array($name, ['n', 'd', 'c', 's', 'q', 'f'], true)) {
            $kept[$name] = array_filter($value, 'is_string');
        }
    }
    return $kept;
}

// The record's first text goes into the file this script has just locked,
// which was empty: renaming a new file over it would leave the lock on a
// file nobody opens, and let a second post take the key. A write the disk
// cannot hold is taken back whole. The text is padded with room for the
// placed record, so that an order charged while the disk filled up can
// still be written down as placed (order_key_placed).
function order_key_charging($fp, $key, $order)
{
    $json = json_encode(['state' => 'charging', 'key' => $key, 'since' => time(), 'order' => $order],
        JSON_INVALID_UTF8_SUBSTITUTE | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE);
    if (!is_string($json)) return false;
    $text = record_head() . $json . "\n";
    $text .= str_repeat(' ', max(8192, 4 * strlen($text)) - strlen($text)) . "\n";
    if (@fwrite($fp, $text) === strlen($text) && fflush($fp)) {
        order_key_list($key);
        return true;
    }
    error_log('order records: the order ' . $key . ' cannot be recorded before it is charged: '
        . (error_get_last()['message'] ?? 'the disk is full'));
    ftruncate($fp, 0);
    return false;
}

// A key whose order a script that died left "charging": it may have been
// charged, so it is not charged again. The merchant is told once; the
// shopper is sent to the order's page, which says the payment is being
// checked.
function order_key_unsettled($thanks, $key, $fp, $file, $entry)
{
    $told = order_key_told($key, $file, $entry);
    fclose($fp);
    if ($told !== null) order_key_notice_later($key, $told);
    order_key_redirect($thanks, $key, true);
}

// Records that the merchant is told of the "charging" order of the locked
// record $file, before anything is mailed: a script that dies while
// mailing leaves the order told, so no later request mails it again. The
// record as told, or null when it was told before or the mark cannot be
// written (logged: a notice that cannot be recorded would go out with
// every request).
function order_key_told($key, $file, $entry)
{
    if (!empty($entry['told'])) return null;
    $entry['told'] = time();
    if (record_write($file, $entry)) {
        order_key_unlist($key);
        return $entry;
    }
    error_log('order records: the payment of the order ' . $key . ' was not seen to end, and the order cannot be recorded as told: check the payment (reference '
        . order_key_reference($key) . ') and confirm the order');
    return null;
}

// The merchant told of a "charging" order, by the log and by mail, with
// the order as it was recorded.
function order_key_notice($key, $entry)
{
    $order = is_array($entry['order'] ?? null) ? $entry['order'] : [];
    error_log('order records: the order ' . $key . ' was being charged when its script ended; it is not charged again: check the payment ('
        . 'reference ' . order_key_reference($key) . ', total ' . ($order['total'] ?? '') . ') and confirm the order');
    $lines = '';
    $rows = is_array($order['n'] ?? null) ? $order['n'] : [];
    ksort($rows);
    foreach ($rows as $i => $item) {
        $lines .= $item . ' ' . strip_tags((string) ($order['d'][$i] ?? '')) . ' @ ' . ($order['c'][$i] ?? '')
            . ' x ' . ($order['q'][$i] ?? '') . "\n";
    }
    $merchant = 'orders@shop.example';
    if ($merchant === '' || !function_exists('mail')) return;
    $fields = '';
    foreach ($order as $name => $value) {
        if (is_string($value) && $value !== '') $fields .= $name . '= ' . str_replace(["\r", "\n"], ' ', $value) . "\n";
    }
    @mail($merchant, 'Order to confirm: its payment was not seen to end',
        "An order's payment was being taken when its script ended or its gateway stopped answering, so the shop cannot tell whether the card was charged.\n"
        . "It is not charged again. Please check the payment at the gateway and confirm the order with the shopper.\n\n"
        . 'Order key= ' . $key . "\n" . 'Merchant reference= ' . order_key_reference($key) . "\n"
        . 'Recorded= ' . date('F j, Y, g:i a', (int) ($entry['since'] ?? 0)) . "\n\n" . $lines . "\n" . $fields,
        ('shop@shop.example' !== '' ? 'From: ' . 'shop@shop.example' . "\n" : '') . "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit");
}

// The notice goes once the shopper has been answered, where the server can
// answer early: a slow mail server never holds the shopper's page.
function order_key_notice_later($key, $entry)
{
    register_shutdown_function(function () use ($key, $entry) {
        if (function_exists('fastcgi_finish_request')) fastcgi_finish_request();
        order_key_notice($key, $entry);
    });
}

// The charge request went out and no answer came (the time-out ran out, the
// connection broke): nobody knows whether the card was charged, so the
// order stays "charging" and its key is never freed. The merchant is told
// now, and the shopper is sent to the order's page, which says the payment
// is being checked.
function order_key_unknown()
{
    $key = $GLOBALS['order_key'] ?? '';
    if ($key === '') return;
    [$fp, $file] = $GLOBALS['order_key_held'];
    $GLOBALS['order_key'] = '';
    error_log('order records: the gateway gave no answer to the charge of the order ' . $key . ' after its request was sent; it stays "charging" for the shop to confirm');
    $entry = record_decode((string) @file_get_contents($file));
    $told = is_array($entry) ? order_key_told($key, $file, $entry) : null;
    fclose($fp);
    if ($told !== null) order_key_notice_later($key, $told);
    order_key_redirect($GLOBALS['order_key_thanks_page'] ?? 'thanks.php', $key, false);
}

// A gateway call that gave no answer at all: when its request was sent,
// the outcome is unknown (above); when it never was (no connection), the
// card was not charged and the caller refuses the order.
function order_key_unanswered($sent)
{
    if ($sent) order_key_unknown();
}

// Every "charging" record is listed by its key in the records' folder
// "charging" until it is placed, freed or told, so that a later request
// finds an order whose script died without reading every record kept.
function order_key_list($key)
{
    $folder = record_folder(dirname(__DIR__), 'charging');
    if ($folder === null || @file_put_contents($folder . '/' . $key . '.php', '') === false) {
        error_log('order records: the order ' . $key . ' is not listed as being charged; if its script dies, it is told when its form is sent again');
    }
}

function order_key_unlist($key)
{
    @unlink(record_place(dirname(__DIR__)) . '/charging/' . $key . '.php');
}

// Any request to the order scripts looks, once it has been answered, at a
// few listed "charging" orders older than an order's time whose lock is
// free - their script died - and tells the merchant of each once. It runs
// after the request's own order has been settled (its key freed or kept),
// and the shopper's answer goes first where the server can send it early.
function order_key_sweep()
{
    static $asked = false;
    if ($asked) return;
    $asked = true;
    register_shutdown_function(function () {
        register_shutdown_function('order_key_sweep_now');
    });
}

// Only an order told takes one of the two a request tells: a listed order
// whose record another script holds is left for a later request, and one
// whose record cannot be opened or read is logged once and unlisted, so no
// such record keeps the dead orders behind it from being told.
function order_key_sweep_now()
{
    $root = dirname(__DIR__);
    $folder = record_place($root) . '/charging';
    $list = @opendir($folder);
    if ($list === false) return;
    $due = time() - 180;
    $told = [];
    for ($read = 0; $read < 64 && count($told) < 2 && ($name = readdir($list)) !== false; $read++) {
        if (preg_match('/^([0-9a-f]{32})\.php$/D', $name, $match) !== 1) continue;
        $listed = @filemtime($folder . '/' . $name);
        if ($listed === false || $listed >= $due) continue;
        $entry = order_key_sweep_one($root, $match[1], $due);
        if ($entry !== null) $told[$match[1]] = $entry;
    }
    closedir($list);
    if ($told === []) return;
    if (function_exists('fastcgi_finish_request')) fastcgi_finish_request();
    foreach ($told as $key => $entry) order_key_notice($key, $entry);
}

// Looks at one listed order that is due: the record as told when it is a
// dead "charging" order now recorded as told, else null.
function order_key_sweep_one($root, $key, $due)
{
    $file = record_place($root) . '/' . order_key_folder($key) . '/' . $key . '.php';
    clearstatcache();
    if (!is_file($file)) {
        order_key_unlist($key);
        return null;
    }
    // A record this script may not read and write is passed over before
    // opening it, so it is logged here, once, in words the merchant can
    // act on.
    $opened = is_readable($file) && is_writable($file) ? record_open($file, LOCK_EX | LOCK_NB) : null;
    if ($opened !== null && $opened[0] === 'held') return null;
    $entry = $opened === null ? null : record_decode($opened[1]);
    if ($entry === null) {
        if ($opened !== null) fclose($opened[0]);
        error_log('order records: the order ' . $key . ' is listed as being charged, but its record '
            . ($opened === null ? 'cannot be opened' : 'is not a record this site wrote')
            . '; it is no longer looked at: check the payment (reference ' . order_key_reference($key) . ') and confirm the order');
        order_key_unlist($key);
        return null;
    }
    $fp = $opened[0];
    $told = null;
    if (($entry['state'] ?? '') === 'charging' && empty($entry['told']) && (int) ($entry['since'] ?? 0) < $due) {
        $told = order_key_told($key, $file, $entry);
    } elseif (($entry['state'] ?? '') !== 'charging' || !empty($entry['told'])) {
        // Placed or told: nothing to tell.
        order_key_unlist($key);
    }
    fclose($fp);
    return $told;
}

// The merchant's reference for the gateway, the same for every post of one
// key, so that the gateway's own check for duplicates sees a retry: digits
// only, which every gateway takes, and not the key itself, which opens the
// order's page. As many digits as this shop's gateway takes, so that what
// the merchant is told names the reference the gateway has.
function order_key_reference($key, $digits = 20)
{
    $hash = hash('sha256', 'reference:' . $key);
    $reference = '';
    for ($at = 0; strlen($reference) < $digits; $at += 7) {
        $reference .= sprintf('%07d', hexdec(substr($hash, $at % 56, 7)) % 10000000);
    }
    return substr($reference, 0, $digits);
}

// Claims the posted key for this request. A key already claimed or placed
// sends the shopper to that order's page; a key that cannot be kept stops
// the order, so a broken server never charges twice.
// $order: what the record keeps of the order, when it is not the post.
function order_key_claim($thanks, $order = null)
{
    order_key_sweep();
    $key = order_key_named($_POST['order_key'] ?? null);
    if ($key === '') {
        http_response_code(400);
        header('Content-Type: text/plain; charset=UTF-8');
        echo "No order was placed: the order form was not complete. Please place the order from the order form.\n";
        exit;
    }
    // A key already placed, or being placed, is only looked up: a repeat
    // post shares the lock with the pages that read it and writes nothing.
    $given = $order !== null;
    $order = order_key_order($order ?? $_POST);
    $order['lines'] = order_key_lines($given ? ($order['n'] ?? []) : ($GLOBALS['price_book_cart_names'] ?? ($_POST['n'] ?? [])),
        $order['q'] ?? []);
    $known = order_key_entry($key);
    if ($known === false) order_key_unkept();
    if (is_array($known) && ($known['state'] ?? '') !== 'charging') order_key_repeat($thanks, $key, $known, $order);
    if (!$given) order_key_earlier($key, $order);
    if ($known === null && !$given) order_key_unaccounted($key);
    $held = order_key_lock($key);
    if ($held === null) order_key_unkept();
    if ($held === 'held') order_key_redirect($thanks, $key, true);
    [$fp, $file, $entry] = $held;
    if (($entry['state'] ?? '') === 'charging') order_key_unsettled($thanks, $key, $fp, $file, $entry);
    // Nothing is charged for an order that could not be written down first.
    if (!order_key_charging($fp, $key, $order)) {
        @unlink($file);
        fclose($fp);
        order_key_unkept();
    }
    $GLOBALS['order_key'] = $key;
    $GLOBALS['order_key_thanks_page'] = $thanks;
    $GLOBALS['order_key_held'] = [$fp, $file];
    $GLOBALS['order_key_order'] = $order;
    $GLOBALS['order_key_charged'] = false;
    // The order goes on when the shopper's browser gives up waiting, and
    // nothing is shown before it is placed or refused; where the host took
    // ignore_user_abort away, showing nothing before the end does as much.
    if (function_exists('ignore_user_abort')) ignore_user_abort(true);
    order_key_time();
    ob_start();
    // Not placed and not charged (refused, declined, not answered): the
    // record goes, and with its lock the claim. Once a charge was approved
    // the record stays "charging", whatever ended the script; so it does
    // when the server's time limit stopped the script before the gateway
    // gave its answer, since the card may have been charged all the same.
    register_shutdown_function(function () use ($key) {
        if (($GLOBALS['order_key'] ?? '') !== $key) return;
        [$fp, $file] = $GLOBALS['order_key_held'];
        $stopped = order_key_time_ran_out();
        if (empty($GLOBALS['order_key_charged']) && !$stopped) {
            order_key_free();
            return;
        }
        error_log(empty($GLOBALS['order_key_charged'])
            ? 'order records: the server\'s time limit stopped the script of the order ' . $key . ' before its payment was known; it stays "charging" for the shop to confirm'
            : 'order records: the order ' . $key . ' was charged, but its script ended before it was placed; it stays "charging" for the shop to confirm');
        fclose($fp);
        $GLOBALS['order_key'] = '';
    });
}

// Where the server counts a script's time as it passes (PHP on Windows, as
// under IIS), the wait for the gateway counts against the script's limit,
// 30 s as PHP comes: the script would be stopped in the middle of a charge.
// An order gets the time its gateway call and its mails may take, where
// the host lets a script ask for it.
function order_key_time()
{
    $limit = (int) ini_get('max_execution_time');
    if ($limit > 0 && $limit < 180 && function_exists('set_time_limit')) @set_time_limit(180);
}

// Whether the script is ending because its time limit ran out.
function order_key_time_ran_out()
{
    $error = error_get_last();
    return is_array($error) && $error['type'] === E_ERROR && str_starts_with($error['message'], 'Maximum execution time');
}

// The payment of the claimed order was approved (or there was none to
// take): from here on its key is never freed again.
function order_key_charged()
{
    $GLOBALS['order_key_charged'] = true;
}

// The key's order was refused before it was charged or counted (its mail
// could not be sent): the key is freed, so the same form may be sent again.
function order_key_free()
{
    $key = $GLOBALS['order_key'] ?? '';
    if ($key === '') return;
    [$fp, $file] = $GLOBALS['order_key_held'];
    @unlink($file);
    fclose($fp);
    order_key_unlist($key);
    $GLOBALS['order_key'] = '';
}

// A post of a key already placed: shown the order placed, and told so when
// it asked for another total (a coupon applied in another tab since).
function order_key_repeat($thanks, $key, $known, $order)
{
    $placed = (string) ($known['order']['total'] ?? '');
    $asked = (string) ($order['total'] ?? '');
    $changed = $placed !== '' && $asked !== '' && abs((float) $placed - (float) $asked) >= 0.005;
    order_key_redirect($thanks, $key, $changed ? sprintf('%.2F', (float) $asked) : true);
}

// Where the records lie in the site's folder, an upload that mirrors the
// merchant's folder (or a backup put back) may have taken away the record
// of an order already placed. A key the records do not know, made before
// they began, may be such an order: it is not charged by itself. The
// shopper reads that the shop cannot tell, and may place it knowingly (the
// same post again, naming its key as confirmed); the merchant is told of
// the order so placed. A post without the making time (a page published
// before carts kept it) is judged as made now, and so is one that finds no
// records at all: it begins them, as a new shop's first order does.
function order_key_unaccounted($key)
{
    $root = dirname(__DIR__);
    if (!record_in_site($root)) return;
    $made = $_POST['order_key_made'] ?? '';
    if (!is_string($made) || preg_match('/^[0-9a-z]{1,8}$/D', $made) !== 1) return;
    $began = record_began($root);
    if ($began === null || (int) base_convert($made, 36, 10) >= $began) return;
    if (order_key_named($_POST['order_unaccounted'] ?? null) === $key) {
        $GLOBALS['order_key_unaccounted'] = true;
        return;
    }
    $fields = '';
    $card = '';
    // A card's details are never written into a page: the shopper types
    // them again.
    $labels = ['CCnumber' => 'Credit Card #', 'CCdate' => 'Expiration Date', 'CCpass' => 'Credit Card Security Code'];
    $hidden = function ($name, $value) use (&$fields, &$card, $labels) {
        $name = (string) $name;
        if (str_starts_with($name, 'CC')) {
            if ($value !== '') $card .= '<p><label>' . htmlspecialchars($labels[$name] ?? $name) . ' <input type="text" name="' . htmlspecialchars($name)
                . "\" autocomplete=\"off\"></label></p>\n";
            return;
        }
        $fields .= '<input type="hidden" name="' . htmlspecialchars($name) . '" value="' . htmlspecialchars($value) . "\">\n";
    };
    // The fields as the shopper's browser sent them, before the shop's
    // own figures were put in their place.
    $sent = (string) @file_get_contents('php://input');
    foreach ($sent === '' ? [] : explode('&', $sent) as $pair) {
        $parts = explode('=', $pair, 2);
        $name = urldecode($parts[0]);
        if ($name !== 'order_unaccounted' && $name !== '') $hidden($name, urldecode($parts[1] ?? ''));
    }
    if ($sent === '') {
        foreach ($_POST as $name => $value) {
            if (!is_string($name) || $name === 'order_unaccounted') continue;
            if (is_string($value)) $hidden($name, $value);
            if (is_array($value)) {
                foreach ($value as $index => $each) {
                    if (is_string($each)) $hidden($name . '[' . $index . ']', $each);
                }
            }
        }
    }
    $hidden('order_unaccounted', $key);
    $action = basename((string) ($_SERVER['SCRIPT_NAME'] ?? 'process.php'));
    // Answered as a declined card is: a page the shopper reads, not an error.
    header('Content-Type: text/html; charset=UTF-8');
    header('Cache-Control: no-store');
    echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Your order</title></head><body>\n";
    echo "<p class=\"OrderUnaccounted\">This order was not placed, and nothing was charged: the shop cannot tell whether this order was already placed.</p>\n";
    echo "<p>If you have no confirmation of it from the shop, you may place it now.</p>\n";
    echo '<form method="post" action="', htmlspecialchars($action), "\" class=\"OrderUnaccounted\">\n", $fields,
        $card !== '' ? "<p>Please enter your card's details again:</p>\n" . $card : '',
        "<button type=\"submit\">Place this order</button></form>\n</body></html>\n";
    exit;
}

// The merchant told of an order the shopper placed knowing that the shop
// could not tell whether it was placed before, once the shopper has been
// answered: it is placed now, so it is told once.
function order_key_unaccounted_notice_later($key, $placed)
{
    register_shutdown_function(function () use ($key, $placed) {
        if (function_exists('fastcgi_finish_request')) fastcgi_finish_request();
        $order = is_array($placed['order'] ?? null) ? $placed['order'] : [];
        $number = (string) ($placed['shown']['order'] ?? '');
        error_log('order records: the order ' . $key . ($number !== '' ? ' (order number ' . $number . ')' : '') . ' was made before the records began, so the shop cannot tell whether it was placed before; the shopper chose to place it');
        $merchant = 'orders@shop.example';
        if ($merchant === '' || !function_exists('mail')) return;
        @mail($merchant, 'Order placed that may repeat an earlier one',
            "This order's cart was made before the shop's order records began (an upload that deleted them, or a backup put back), so the shop cannot tell whether it was placed before.\n"
            . "The shopper chose to place it. Please check that the shopper has no earlier order of the same lines.\n\n"
            . 'Order key= ' . $key . "\n" . ($number !== '' ? 'Order number= ' . $number . "\n" : '')
            . 'Merchant reference= ' . order_key_reference($key) . "\n" . 'Total= ' . ($order['total'] ?? '') . "\n",
            ('shop@shop.example' !== '' ? 'From: ' . 'shop@shop.example' . "\n" : '') . "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit");
    });
}

// To the order's thank-you page; $again is false for the post that placed
// it, true for a repeat, or the other total a repeat asked for.
function order_key_redirect($thanks, $key, $again)
{
    while (ob_get_level() > 0) ob_end_clean();
    http_response_code(303);
    $asked = $again === true ? '1' : rawurlencode((string) $again);
    header('Location: ' . $thanks . '?order=' . $key . ($again !== false ? '&again=' . $asked : ''));
    exit;
}

// Removes a few orders placed more than 30 days ago: each placed order is
// listed under the day it was placed, and each write takes at most eight
// from the oldest day past the month, so the work stays small however many
// have piled up. A day that cannot be emptied (something else was put in
// it) is passed over, so the days after it are still pruned.
function order_key_prune($root)
{
    $days = record_place($root) . '/placed';
    $oldest = date('Ymd', time() - 30 * 86400);
    $names = @scandir($days);
    if (!is_array($names)) return;
    foreach ($names as $day) {
        if (preg_match('/^[0-9]{8}$/D', $day) !== 1 || strcmp($day, $oldest) >= 0) continue;
        $folder = $days . '/' . $day;
        $list = @opendir($folder);
        if ($list === false) continue;
        $taken = 0;
        while ($taken < 8 && ($name = readdir($list)) !== false) {
            if (preg_match('/^([0-9a-f]{32})\.php$/D', $name, $found) !== 1) continue;
            @unlink(record_place($root) . '/' . order_key_folder($found[1]) . '/' . $name);
            @unlink($folder . '/' . $name);
            $taken++;
        }
        closedir($list);
        if ($taken === 0) {
            @unlink($folder . '/index.html');
            if (!@rmdir($folder)) continue;
        }
        return;
    }
}

// A record's temporary that a script killed while writing it left behind:
// removed from the folder just written once it is ten minutes old, well
// past any write still going on.
function order_key_prune_temporaries($folder)
{
    $list = @opendir($folder);
    if ($list === false) return;
    $old = time() - 600;
    while (($name = readdir($list)) !== false) {
        if (preg_match('/^\.[0-9a-f]{32}\.php\.[0-9a-f]+\.tmp$/D', $name) !== 1) continue;
        $mtime = @filemtime($folder . '/' . $name);
        if ($mtime !== false && $mtime < $old) @unlink($folder . '/' . $name);
    }
    closedir($list);
}

// The order is placed: its key is spent with what its page shows, and the
// shopper is sent there, so that reloading it posts nothing.
function order_key_placed($thanks, $shown)
{
    $key = $GLOBALS['order_key'] ?? '';
    // What the gateway's own code wrote on the way (Echo's word of success)
    // is shown on the thank-you page.
    $shown['said'] = trim((string) ob_get_contents());
    [$fp, $file] = $GLOBALS['order_key_held'];
    $root = dirname(__DIR__);
    $placed = ['state' => 'placed', 'key' => $key, 'at' => time(), 'order' => $GLOBALS['order_key_order'] ?? [], 'shown' => $shown];
    // A charged order whose merchant mail did not go keeps its whole text
    // here for the merchant.
    if (($GLOBALS['order_unsent'] ?? '') !== '') $placed['unsent'] = $GLOBALS['order_unsent'];
    if (record_write($file, $placed)) {
        $day = record_folder($root, 'placed/' . date('Ymd'));
        $old_umask = umask(0077);
        $listed = $day !== null && @file_put_contents($day . '/' . $key . '.php', '') !== false;
        umask($old_umask);
        if (!$listed) {
            error_log('order records: the order ' . $key . ' is kept, but not listed for removal after a month');
        }
        order_key_prune($root);
        order_key_prune_temporaries(dirname($file));
        order_key_unlist($key);
    } elseif (order_key_overwrite($fp, $placed)) {
        error_log('order records: the order ' . $key . ' was placed on a full disk: its record was written over in the room its claim kept, and it is not listed for removal after a month');
        order_key_unlist($key);
    } else {
        error_log('order records: the order ' . $key . ' was placed, but its record could not be updated: it stays "charging", and a repeat of its post is not charged again');
    }
    fclose($fp);
    $GLOBALS['order_key'] = '';
    if (!empty($GLOBALS['order_key_unaccounted'])) order_key_unaccounted_notice_later($key, $placed);
    order_key_redirect($thanks, $key, false);
}

// Where no new record can be written (the disk or the quota is full), the
// placed record goes over the claim's own text, in the room the claim kept
// for it: no reader sees it half-written while this script holds the lock.
function order_key_overwrite($fp, $data)
{
    $json = json_encode($data, JSON_INVALID_UTF8_SUBSTITUTE | JSON_UNESCAPED_SLASHES | JSON_UNESCAPED_UNICODE);
    $room = fstat($fp)['size'] ?? 0;
    if (!is_string($json)) return false;
    $text = record_head() . $json . "\n";
    if (strlen($text) >= $room) return false;
    $text .= str_repeat(' ', $room - strlen($text) - 1) . "\n";
    return rewind($fp) && @fwrite($fp, $text) === strlen($text) && fflush($fp);
}

// A total of nothing, or less, is placed without asking a gateway to
// charge it: a gateway refuses to charge 0.00 or a negative amount.
function order_free()
{
    return (float) posted_text('total') < 0.005;
}

// The thank-you page's order, fetched by its address. The cart goes, every
// chunk of it and its key, only when the cart the browser sends still
// carries this order's key: an old thank-you page or someone else's link
// leaves the shopper's cart alone. An order still being placed is looked
// at again in a moment; an unknown one is not shown.
function order_key_thanks()
{
    order_key_sweep();
    $key = order_key_named($_GET['order'] ?? null);
    $entry = order_key_entry($key);
    if ($entry === false) {
        http_response_code(503);
        header('Content-Type: text/plain; charset=UTF-8');
        echo "This order cannot be shown just now. Please try again later.\n";
        exit;
    }
    if (!is_array($entry)) {
        http_response_code(404);
        header('Content-Type: text/plain; charset=UTF-8');
        echo "This order is not known here.\n";
        exit;
    }
    if (($entry['state'] ?? '') === 'charging') {
        header('Content-Type: text/html; charset=UTF-8');
        echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Your order</title></head><body>\n";
        echo "<p class=\"PaymentBeingChecked\">Your payment is being checked; the shop will confirm your order.</p>\n";
        // The cart that sent it need not wait for the shop's word.
        $cart_key = order_key_named($_COOKIE['NewMxc2' . 'Key'] ?? null);
        if ($key === $cart_key || in_array($key, order_key_sent_list($_COOKIE['NewMxc2' . 'KeyWas'] ?? ''), true)) {
            echo order_key_choices($key, true);
        }
        echo "</body></html>\n";
        exit;
    }
    if (($entry['state'] ?? '') !== 'placed') {
        header('Content-Type: text/html; charset=UTF-8');
        header('Refresh: 2');
        echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Your order</title></head><body>\n";
        echo "<p>Your order is being placed. This page shows it in a moment.</p>\n</body></html>\n";
        exit;
    }
    $GLOBALS['order_key_placed_at'] = (int) ($entry['at'] ?? 0);
    $GLOBALS['order_key_placed_total'] = (string) ($entry['order']['total'] ?? '');
    $cart_key = $_COOKIE['NewMxc2' . 'Key'] ?? null;
    if (is_string($cart_key) && hash_equals($key, $cart_key)) {
        $GLOBALS['order_key_cart_emptied'] = true;
        foreach (array_merge(['', 'Key', 'KeyWas', 'KeyAsk', 'KeyMade'], range(1, 20)) as $chunk) {
            $name = 'NewMxc2' . $chunk;
            if ($chunk === '' || isset($_COOKIE[$name])) setcookie($name, '', time() - 3600, '/');
        }
        // An order form of this cart still open in another window may be
        // sent yet: it is told the order was placed, never that its cart
        // changed.
        setcookie('NewMxc2' . 'Placed', $key, 0, '/');
    } elseif (order_key_take_lines($key, order_key_record_lines($entry)) === []) {
        $GLOBALS['order_key_cart_emptied'] = true;
    }
    return is_array($entry['shown'] ?? null) ? $entry['shown'] : [];
}

// The lines of an order as its cart names them, [item, quantity] under
// each row's number: an ad-hoc line by the signed text the cart holds, not
// by the merchant's number the order records. A cart holds one line per
// item, each option of a product being an item of its own.
function order_key_lines($names, $quantities)
{
    $lines = [];
    if (!is_array($names) || !is_array($quantities)) return $lines;
    foreach ($names as $i => $name) {
        $quantity = $quantities[$i] ?? '';
        if (is_string($name) && $name !== '' && is_string($quantity) && is_numeric($quantity)) $lines[$i] = [$name, $quantity];
    }
    return $lines;
}

// The lines a key's record says its order holds; a record kept from before
// orders listed their lines so gives the rows its page shows.
function order_key_record_lines($entry)
{
    $order = is_array($entry['order'] ?? null) ? $entry['order'] : [];
    if (is_array($order['lines'] ?? null)) {
        return array_values(array_filter($order['lines'], function ($line) {
            return is_array($line) && is_string($line[0] ?? null) && is_string($line[1] ?? null);
        }));
    }
    $shown = is_array($entry['shown'] ?? null) ? $entry['shown'] : [];
    return order_key_lines($shown['n'] ?? [], $shown['q'] ?? []);
}

// The record of a key a script holds, read without its lock: the script
// writes the order into it as soon as it has the lock, so a moment's wait
// sees it. Null when the record went meanwhile (the order was refused),
// false when it could not be read in that moment.
function order_key_peek($key)
{
    $file = record_place(dirname(__DIR__)) . '/' . order_key_folder($key) . '/' . $key . '.php';
    for ($tries = 0; $tries < 50; $tries++) {
        $text = @file_get_contents($file);
        if ($text === false) return null;
        $entry = $text === '' ? null : record_decode($text);
        if (is_array($entry) && is_array($entry['order'] ?? null)) return $entry;
        usleep(2000);
    }
    return false;
}

// The keys a cart names as sent, each once: as many as any cart keeps
// unsettled (each is one order sent and not yet answered for), and no
// more, so that a forged list costs no more than a cart's.
function order_key_sent_list($text)
{
    if (!is_string($text)) return [];
    return array_slice(array_values(array_unique(array_filter(explode('.', substr($text, 0, 64 * 33)), 'order_key_named'))), 0, 64);
}

// A cart changed in another window while its order waited is sent with the
// keys it sent before. Where one of them names an order being placed, or one
// placed, that holds lines of this post, nothing of this post is placed or
// charged. Only this post's own lines are looked for in that order, and
// only they are shown: a key put in someone else's post tells that post
// nothing of the order beyond the lines it sent itself, and stops no other
// post than its own.
function order_key_earlier($key, $order)
{
    $was = $_POST['order_key_was'] ?? '';
    if (!is_string($was) || $was === '' || $order['lines'] === []) return;
    foreach (order_key_sent_list($was) as $earlier) {
        $earlier = order_key_named($earlier);
        if ($earlier === '' || $earlier === $key) continue;
        $entry = order_key_entry($earlier);
        if ($entry === false) order_key_unkept();
        if ($entry === null) continue;
        $placing = ($entry['state'] ?? '') === 'claimed';
        if ($placing) {
            $entry = order_key_peek($earlier);
            if ($entry === null) continue;
        }
        // A record that could not be read in time may hold any of them.
        $theirs = is_array($entry) ? array_column(order_key_record_lines($entry), 0) : null;
        $held = [];
        foreach ($order['lines'] as $i => [$item]) {
            if ($theirs === null || in_array($item, $theirs, true)) $held[] = $i;
        }
        if ($held !== []) order_key_lines_held($earlier, $placing ? null : $entry, $order, $held);
    }
}

// The answer to a post whose lines $held (their rows), some or all, an
// earlier order of its cart holds ($earlier its record once placed or left
// "charging", null while a script places it). The shopper reads which of
// the cart's lines that order holds, as the cart has them, and what the
// cart holds. An order being placed takes its lines out of the cart with
// its own page. For one placed, or one whose payment is being checked,
// nothing is charged without the shopper's word: the page offers to take
// those lines out and order the rest, or to order them again knowingly
// (order_key_choice).
function order_key_lines_held($earlier, $entry, $order, $held)
{
    $line = function ($description, $item, $quantity) {
        $text = trim(strip_tags(str_replace('\\"', '"', (string) $description)));
        return '<li>' . htmlspecialchars($text !== '' ? $text : (string) $item) . ' x ' . htmlspecialchars((string) $quantity) . "</li>\n";
    };
    $theirs = '';
    $cart = '';
    foreach ($order['lines'] as $i => [$item, $quantity]) {
        $description = $order['d'][$i] ?? '';
        $shown = $order['n'][$i] ?? $item;
        if (in_array($i, $held, true)) $theirs .= $line($description, $shown, $quantity);
        $cart .= $line($description, $shown, $quantity);
    }
    $checked = is_array($entry) && ($entry['state'] ?? '') === 'charging';
    if ($entry === null) {
        $which = 'in an order that is being placed';
    } elseif ($checked) {
        $which = 'in an order whose payment is being checked, sent on ' . date('F j, Y, g:i a', (int) ($entry['since'] ?? 0));
    } else {
        $number = (string) ($entry['shown']['order'] ?? '');
        $which = $number !== '' ? 'in an order that was placed as order ' . htmlspecialchars($number)
            : 'in an order that was placed on ' . date('F j, Y, g:i a', (int) ($entry['at'] ?? 0));
    }
    // Answered as a declined card is: a page the shopper reads, not an error.
    header('Content-Type: text/html; charset=UTF-8');
    header('Cache-Control: no-store');
    echo "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"UTF-8\"><title>Your order</title></head><body>\n";
    echo '<p class="OrderLinesHeld">This order was not placed, and nothing was charged: these lines of your cart are ', $which, ":</p>\n";
    echo "<ul class=\"OrderLinesHeld\">\n", $theirs, "</ul>\n";
    echo "<p class=\"CartNow\">Your cart holds now:</p>\n<ul class=\"CartNow\">\n", $cart, "</ul>\n";
    if ($entry === null) {
        echo "<p>Once that order is placed, its page takes its lines out of your cart. Please look at your cart then before you order again.</p>\n";
        $page = function_exists('price_book_cart_page') ? price_book_cart_page() : '';
        if ($page !== '') echo '<p><a href="' . htmlspecialchars($page) . "\">Back to your cart</a></p>\n";
    } else {
        echo order_key_choices($earlier, $checked);
    }
    echo "</body></html>\n";
    exit;
}

// The shopper's two ways on from lines an earlier order holds: take them
// out of the cart and order the rest, or order them again, knowing. For an
// order whose payment is being checked the shopper reads that its payment
// may still go through, and that the shop is told.
function order_key_choices($earlier, $checked)
{
    $form = function ($name, $label) use ($earlier) {
        return '<form method="post" action="order-status.php" class="OrderChoice"><input type="hidden" name="' . $name
            . '" value="' . $earlier . '"><button type="submit" name="choice" value="' . $name . '">' . $label . "</button></form>\n";
    };
    return '<p class="OrderChoice">' . ($checked
            ? 'The payment of that order may still go through: if you order these lines again, you may pay for them twice, and the shop is told so it can refund one payment.'
            : 'If you meant to buy them once more, you may order them again.') . "</p>\n"
        . $form('take', 'Take these lines out of my cart and order the rest')
        . $form('again', 'Order these lines again');
}

// The order $key placed $placed ([item, quantity] each) from a cart that
// changed in another window while the order was being placed: its lines
// leave the cart, as many as the order placed of each, so a quantity
// raised meanwhile keeps the difference. Done only when the cart still
// names the order among the keys it sent, so a link to someone else's
// order leaves a cart alone. The cart then no longer names that key; a
// cart whose lines changed here gets a new key, and the keys it sent
// stay, so the page of another order of this cart still knows it. The cookie is read as the browser sent it, each field escaped
// as the cart script escapes it, and written back in the cart's chunks.
// Gives the lines left, [item, description, quantity] each, or null when
// the cart was left alone.
function order_key_take_lines($key, $placed)
{
    $name = 'NewMxc2';
    $path = '/';
    $was = array_values(array_filter(explode('.', (string) ($_COOKIE[$name . 'KeyWas'] ?? '')), 'order_key_named'));
    if (!in_array($key, $was, true)) return null;
    $was = array_values(array_diff($was, [$key]));
    $raw = [];
    foreach (explode(';', (string) ($_SERVER['HTTP_COOKIE'] ?? '')) as $piece) {
        $pair = explode('=', trim($piece), 2);
        if (count($pair) === 2) $raw[$pair[0]] = $pair[1];
    }
    $text = '';
    for ($c = 0; $c <= 20 && isset($raw[$name . ($c == 0 ? '' : $c)]); $c++) $text .= $raw[$name . ($c == 0 ? '' : $c)];
    $fields = explode('^~^', $text);
    $decoded = function ($field) {
        for ($pass = 0; $pass < 2; $pass++) {
            $field = preg_replace_callback('/%u([0-9A-Fa-f]{4})|%([0-9A-Fa-f]{2})/', function ($m) {
                $point = hexdec($m[1] !== '' ? $m[1] : $m[2]);
                if ($point < 0x80) return chr($point);
                if ($point < 0x800) return chr(0xC0 | $point >> 6) . chr(0x80 | $point & 0x3F);
                return chr(0xE0 | $point >> 12) . chr(0x80 | ($point >> 6) & 0x3F) . chr(0x80 | $point & 0x3F);
            }, $field);
        }
        return $field;
    };
    $due = [];
    foreach ($placed as [$item, $quantity]) $due[$item] = ($due[$item] ?? 0) + (float) $quantity;
    $header = implode('^~^', array_slice($fields, 0, 5)) . '^~^';
    $kept = [];
    $left = [];
    $changed = false;
    for ($at = 5; count($fields) >= 6 && $at + 5 <= count($fields); $at += 5) {
        $line = array_slice($fields, $at, 5);
        $item = $decoded($line[0]);
        if (($due[$item] ?? 0) > 0) {
            $changed = true;
            $has = (float) $decoded($line[4]);
            if ($has - $due[$item] < 0.0000001) {
                $due[$item] -= $has;
                continue;
            }
            $line[4] = rtrim(rtrim(sprintf('%.6F', $has - $due[$item]), '0'), '.');
            $due[$item] = 0;
        }
        $kept[] = implode('^~^', $line) . '^~^';
        $left[] = [$item, $decoded($line[1]), $decoded($line[4])];
    }
    $week = time() + 7 * 24 * 3600;
    if ($changed) {
        $chunks = [];
        $chunk = $header;
        foreach ($kept as $line) {
            if (strlen($name . (count($chunks) == 0 ? '' : count($chunks))) + strlen($chunk) + strlen($line) > 3800 && $chunk !== (count($chunks) == 0 ? $header : '')) {
                $chunks[] = $chunk;
                $chunk = '';
            }
            $chunk .= $line;
        }
        $chunks[] = $chunk;
        for ($c = 0; $c <= 20; $c++) {
            $chunk_name = $name . ($c == 0 ? '' : $c);
            if ($kept !== [] && $c < count($chunks)) setrawcookie($chunk_name, $chunks[$c], $week, $path);
            elseif (isset($raw[$chunk_name])) setcookie($chunk_name, '', time() - 3600, $path);
        }
        $old = order_key_named($_COOKIE[$name . 'Key'] ?? null);
        if ($kept === []) {
            $was = [];
            setcookie($name . 'Key', '', time() - 3600, $path);
        } else {
            setcookie($name . 'Key', bin2hex(random_bytes(16)), $week, $path);
        }
    }
    order_key_keep_sent($was);
    return $left;
}

// The cart's list of the keys it sent, written back; a cart that sent none
// unsettled forgets where to ask.
function order_key_keep_sent($was)
{
    $name = 'NewMxc2';
    $path = '/';
    if ($was === []) {
        setcookie($name . 'KeyWas', '', time() - 3600, $path);
        if (isset($_COOKIE[$name . 'KeyAsk'])) setcookie($name . 'KeyAsk', '', time() - 3600, $path);
    } else {
        setcookie($name . 'KeyWas', implode('.', $was), time() + 7 * 24 * 3600, $path);
    }
}

// The cart as it is is the order $key: every chunk of it goes, with its
// keys, as the order's own page takes it.
function order_key_empty_cart($key)
{
    $name = 'NewMxc2';
    $path = '/';
    foreach (array_merge(['', 'Key', 'KeyWas', 'KeyAsk', 'KeyMade'], range(1, 20)) as $chunk) {
        if ($chunk === '' || isset($_COOKIE[$name . $chunk])) setcookie($name . $chunk, '', time() - 3600, $path);
    }
    setcookie($name . 'Placed', $key, 0, $path);
}

// The shopper's word on the lines of an earlier order of the cart, placed
// or being checked (order_key_choices): "take" takes them out of the cart,
// as that order's page would; "again" lets the cart order them again - the
// cart no longer names that order, and a cart that is that order gets a
// key of its own. Only a key the asker's cart names counts, and nothing is
// written but the cart's cookies; the merchant is told of a payment being
// checked that the shopper chose not to wait for. Then back to the cart.
function order_key_choice()
{
    $name = 'NewMxc2';
    $path = '/';
    $choice = $_POST['choice'] ?? '';
    $key = order_key_named($_POST[is_string($choice) && $choice === 'again' ? 'again' : 'take'] ?? null);
    $cart_key = order_key_named($_COOKIE[$name . 'Key'] ?? null);
    $was = order_key_sent_list($_COOKIE[$name . 'KeyWas'] ?? '');
    $entry = $key !== '' && ($key === $cart_key || in_array($key, $was, true)) ? order_key_entry($key) : null;
    if (is_array($entry) && in_array($entry['state'] ?? '', ['placed', 'charging'], true)) {
        if ($choice === 'again') {
            if ($key === $cart_key) setcookie($name . 'Key', bin2hex(random_bytes(16)), time() + 7 * 24 * 3600, $path);
            order_key_keep_sent(array_values(array_diff($was, [$key])));
            if ($entry['state'] === 'charging') order_key_again_notice_later($key, $entry);
        } elseif ($key === $cart_key) {
            order_key_empty_cart($key);
        } else {
            $_COOKIE[$name . 'KeyWas'] = implode('.', array_unique(array_merge($was, [$key])));
            order_key_take_lines($key, order_key_record_lines($entry));
        }
    }
    $page = function_exists('price_book_cart_page') ? price_book_cart_page() : '';
    http_response_code(303);
    header('Cache-Control: no-store');
    header('Location: ' . ($page !== '' ? $page : './'));
    exit;
}

// The merchant told that the shopper ordered again the lines of an order
// whose payment is being checked: if that payment went through too, the
// shopper pays twice. Told once the shopper has been answered.
function order_key_again_notice_later($key, $entry)
{
    register_shutdown_function(function () use ($key, $entry) {
        if (function_exists('fastcgi_finish_request')) fastcgi_finish_request();
        $order = is_array($entry['order'] ?? null) ? $entry['order'] : [];
        error_log('order records: the shopper chose to order again the lines of the order ' . $key . ', whose payment is being checked: if that payment went through (reference '
            . order_key_reference($key) . ', total ' . ($order['total'] ?? '') . '), refund one of the two');
        $merchant = 'orders@shop.example';
        if ($merchant === '' || !function_exists('mail')) return;
        @mail($merchant, 'Ordered again: an earlier payment may still go through',
            "The shopper of an order whose payment was not seen to end chose to order its lines again.\n"
            . "If that first payment went through as well, the shopper pays twice: please check it at the gateway and refund one.\n\n"
            . 'Order key= ' . $key . "\n" . 'Merchant reference= ' . order_key_reference($key) . "\n"
            . 'Total= ' . ($order['total'] ?? '') . "\n"
            . 'Recorded= ' . date('F j, Y, g:i a', (int) ($entry['since'] ?? 0)) . "\n",
            ('shop@shop.example' !== '' ? 'From: ' . 'shop@shop.example' . "\n" : '') . "MIME-Version: 1.0\nContent-Type: text/plain; charset=UTF-8\nContent-Transfer-Encoding: 8bit");
    });
}

// Which order of a cart the shopper reads of: by its number, else by when
// it was placed.
function order_key_which_placed($placed)
{
    $number = (string) ($placed['shown']['order'] ?? '');
    return $number !== '' ? 'order ' . $number : 'order of ' . date('F j, Y, g:i a', (int) ($placed['at'] ?? 0));
}

// What became of the orders the asking cart sent, asked by the pages that
// show the cart while it holds keys it sent. Only the keys the cart's own
// cookies name are looked up (128 random bits each: nobody holds another
// cart's key), and nothing is written but the cart's cookies: a placed
// order's lines leave the cart, as its thank-you page takes them, and a
// key the shop holds no order of (refused, declined, never sent, or
// forgotten after a month) is forgotten by the cart too. A key whose order
// is being placed or is "charging" stays. One placed order a request: the
// page that asked shows the cart again and asks once more. The answer
// names the order settled, for the page to say so.
function order_key_status()
{
    if (($_SERVER['REQUEST_METHOD'] ?? '') === 'POST') order_key_choice();
    header('Content-Type: application/json; charset=UTF-8');
    header('Cache-Control: no-store');
    $name = 'NewMxc2';
    $cart_key = order_key_named($_COOKIE[$name . 'Key'] ?? null);
    $was = order_key_sent_list($_COOKIE[$name . 'KeyWas'] ?? '');
    $kept = [];
    $placed = null;
    foreach ($was as $key) {
        $entry = order_key_entry($key);
        if ($entry === null) continue;
        if ($placed === null && is_array($entry) && ($entry['state'] ?? '') === 'placed') $placed = [$key, $entry];
        $kept[] = $key;
    }
    $note = '';
    if ($placed !== null) {
        [$key, $entry] = $placed;
        $note = 'Your ' . order_key_which_placed($entry) . ' was placed: its lines were taken out of your cart.';
        $_COOKIE[$name . 'KeyWas'] = implode('.', $kept);
        if ($key === $cart_key) {
            order_key_empty_cart($key);
        } elseif (order_key_take_lines($key, order_key_record_lines($entry)) === null) {
            $note = '';
        }
    } elseif (count($kept) !== count($was)) {
        order_key_keep_sent($kept);
    }
    echo json_encode(['note' => $note, 'waiting' => count($kept) - ($placed === null ? 0 : 1)]), "\n";
}

// The note a post of an order already placed is shown on its page: within
// ten minutes of placing it the repeat was most likely the shopper's own
// double click or reload, and is told so calmly.
function order_key_again_note($number)
{
    if (!isset($_GET['again'])) return '';
    $asked = is_string($_GET['again']) && preg_match('/^[0-9]+\.[0-9]{2}$/D', $_GET['again']) === 1 ? $_GET['again'] : '';
    if ($asked !== '') {
        $total = (string) ($GLOBALS['order_key_placed_total'] ?? '');
        return '<p class="OrderPlacedAgain">This cart was ordered before' . ($number !== '' ? ' as order number ' . htmlspecialchars((string) $number) : '')
            . ($total !== '' ? ', for a total of ' . htmlspecialchars($total) : '') . '. That order stands as it was placed; this order, for a total of '
            . htmlspecialchars($asked) . ', was not placed or charged.</p>';
    }
    if (time() - (int) ($GLOBALS['order_key_placed_at'] ?? 0) <= 600) {
        return '<p class="OrderPlacedAgain">Your order was received once.</p>';
    }
    return '<p class="OrderPlacedAgain">This order was already placed' . ($number !== '' ? ' (order number ' . htmlspecialchars((string) $number) . ')' : '')
        . '. It was not placed or charged again.</p>';
}
?>
