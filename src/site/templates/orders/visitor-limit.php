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
