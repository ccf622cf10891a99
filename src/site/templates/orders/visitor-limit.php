// How often one visitor address may make this site do something that costs
// (mail to an address the visitor typed, a coupon guess): the moments of the
// last hour, kept per kind and address in a small owner-only file outside
// the web folder, read and written under its lock. With $take false the
// call only asks; with true it also counts one. A file that cannot be kept
// refuses, so a broken server is never an open one.
function visitor_limit($root, $kind, $limit, $take)
{
    $file = rtrim(sys_get_temp_dir(), '/\\') . '/merxly-limits-' . md5((string) realpath($root)) . '.json';
    $old_umask = umask(0077);
    $fp = @fopen($file, 'c+');
    umask($old_umask);
    if ($fp === false) return false;
    $allowed = false;
    if (flock($fp, LOCK_EX)) {
        $known = json_decode((string) stream_get_contents($fp), true);
        $known = is_array($known) ? $known : [];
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
        ftruncate($fp, 0);
        rewind($fp);
        fwrite($fp, (string) json_encode($known));
        fflush($fp);
        flock($fp, LOCK_UN);
    }
    fclose($fp);
    return $allowed;
}
