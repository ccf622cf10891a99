// A counter advanced under its lock. Garbage or a number near the end of
// the range starts it again at 1; a counter that cannot be opened or written
// gives null, and the order then takes its number from the clock instead of
// being lost.
function order_counter_next($file)
{
    $fp = @fopen($file, 'r+');
    if ($fp === false) return null;
    $next = null;
    if (flock($fp, LOCK_EX)) {
        $held = trim((string) fread($fp, 30));
        $count = (preg_match('/^[0-9]{1,15}$/D', $held) === 1 ? (int) $held : 0) + 1;
        $text = (string) $count;
        if (ftruncate($fp, 0) && rewind($fp) && @fwrite($fp, $text) === strlen($text) && fflush($fp)) {
            $next = $count;
        }
        flock($fp, LOCK_UN);
    }
    fclose($fp);
    return $next;
}
// Gives a counter's number back, under its lock, when it is still the last
// one taken: an order refused after it took its number leaves no gap.
function order_counter_back($file, $number)
{
    if (preg_match('/^[0-9]{1,15}$/D', (string) $number) !== 1 || (int) $number < 1) return;
    $fp = @fopen($file, 'r+');
    if ($fp === false) return;
    if (flock($fp, LOCK_EX)) {
        if (trim((string) fread($fp, 30)) === (string) $number) {
            $text = (string) ((int) $number - 1);
            if (!(ftruncate($fp, 0) && rewind($fp) && @fwrite($fp, $text) === strlen($text) && fflush($fp))) {
                error_log('order counters: ' . $file . ' could not be given back its number ' . $number);
            }
        }
        flock($fp, LOCK_UN);
    }
    fclose($fp);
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
$trans = order_counter_next(__DIR__ . '/../transaction.dat');
if ($trans === null) {
    $trans = order_clock_number();
    $counter_note .= "The transaction counter (transaction.dat) could not be written: this transaction number was taken from the clock.\n";
}
