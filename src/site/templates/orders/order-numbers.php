// The order counters live in the site's records, which no upload
// replaces: "counters" holds the last number each counter gave. Where a
// counter starts is "counters-start.php" at the site's root, which every
// publish writes again and which prints nothing when it is requested (a
// line "transaction=10", "ordernum=1" after its head): it is taken only
// when it is higher than the last number given, so the numbers go on
// rising over any number of uploads. A counter's file that an older
// publish left on the server ("transaction.dat", "ordernum.dat", which
// its scripts counted in) is read as a start too, so a shop brought up to
// these scripts never counts again from below what it gave; once the
// records hold a number at least as high it is removed (and logged), since
// a server that refuses no ".dat" hands it out. A record that cannot be
// kept gives null (logged), and the order then takes its number from the
// clock instead of being lost.
function order_counter_start($name)
{
    $root = dirname(__DIR__);
    $start = 0;
    $listed = (string) @file_get_contents($root . '/counters-start.php', false, null, 0, 4096);
    if (preg_match('/^' . $name . '[ \t]*=[ \t]*([0-9]{1,15})[ \t\r]*$/m', $listed, $found) === 1) $start = (int) $found[1];
    $held = trim((string) @file_get_contents($root . '/' . $name . '.dat', false, null, 0, 30));
    if (preg_match('/^[0-9]{1,15}$/D', $held) === 1) $start = max($start, (int) $held);
    return $start;
}
function order_counter_next($name)
{
    $start = order_counter_start($name);
    $next = locked_record(dirname(__DIR__), '', 'counters', function (&$kept) use ($name, $start) {
        $last = $kept[$name] ?? 0;
        $count = max(is_int($last) ? $last : 0, $start) + 1;
        $kept[$name] = $count;
        return $count;
    });
    $old = dirname(__DIR__) . '/' . $name . '.dat';
    if (is_int($next) && is_file($old)) {
        if (@unlink($old)) error_log('order counters: ' . $old . ', the counter an older publish left on the server, was taken as a start and removed');
        else error_log('order counters: ' . $old . ', the counter an older publish left on the server, cannot be removed: ' . (error_get_last()['message'] ?? 'unknown error'));
    }
    return is_int($next) ? $next : null;
}
// Gives a counter's number back, under its lock, when it is still the last
// one taken: an order refused after it took its number leaves no gap.
function order_counter_back($name, $number)
{
    if (preg_match('/^[0-9]{1,15}$/D', (string) $number) !== 1 || (int) $number < 1) return;
    $given = locked_record(dirname(__DIR__), '', 'counters', function (&$kept) use ($name, $number) {
        if (($kept[$name] ?? null) === (int) $number) $kept[$name] = (int) $number - 1;
        return true;
    });
    if ($given !== true) error_log('order counters: the ' . $name . ' counter could not be given back its number ' . $number);
}
// A number from the clock: the moment and three more digits, handed out
// under the lock of the site's clock record, each above the last, so two
// orders in one second never share one. Where that record cannot be kept
// (logged), the microseconds and a random tail stand in.
function order_clock_number()
{
    $from_clock = date('ymdHis') . '000';
    $number = locked_record(dirname(__DIR__), '', 'clock', function (&$kept) use ($from_clock) {
        $last = (string) ($kept['last'] ?? '');
        $number = $from_clock;
        if (preg_match('/^[0-9]{15}$/D', $last) === 1 && strcmp($last, $number) >= 0) {
            $number = sprintf('%015d', (int) $last + 1);
        }
        $kept = ['last' => $number];
        return $number;
    });
    if (is_string($number)) return $number;
    return date('ymdHis') . sprintf('%06d%04d', (int) (microtime(true) * 1000000) % 1000000, random_int(0, 9999));
}
$counter_note = '';
// Taken only when the order is (a declined card takes none).
$order = '';
$trans = order_counter_next('transaction');
if ($trans === null) {
    $trans = order_clock_number();
    $counter_note .= "The transaction counter could not be kept in the site's records: this transaction number was taken from the clock.\n";
}
