$file = __DIR__ . '/../transaction.dat';
if (!($fp = @fopen($file, 'r+'))) die('Cannot open ../transaction.dat.');
flock($fp, LOCK_EX);
$count = (int) fread($fp, 30);
$count++;
ftruncate($fp, 0);
rewind($fp);
fwrite($fp, (string) $count);
fflush($fp);
flock($fp, LOCK_UN);
fclose($fp);
$trans = $count;
// The order number is taken only when the order is, under the same lock
// as its write-back, so two orders at one moment never share one.
$file1 = __DIR__ . '/../ordernum.dat';
if (!($fp1 = @fopen($file1, 'r+'))) die('Cannot open ../ordernum.dat.');
$count1 = 0;
$order = '';
