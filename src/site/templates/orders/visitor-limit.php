// How often one visitor address may make this site do something that costs
// (mail to an address the visitor typed, a coupon guess): the moments of the
// last hour, kept per kind and address in one of 256 small records, so a
// busy hour costs each call only its own share. With $take false the call
// only asks and writes nothing; with true it also counts one. A record that
// cannot be kept refuses, so a broken server is never an open one.
function visitor_limit($root, $kind, $limit, $take)
{
    $who = $kind . ' ' . (string) ($_SERVER['REMOTE_ADDR'] ?? '');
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
