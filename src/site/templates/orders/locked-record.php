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
