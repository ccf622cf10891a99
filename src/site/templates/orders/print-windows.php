// The printed order is the merchant's copy: a printer that cannot be
// opened or written to places nothing, as a merchant mail that cannot be
// sent.
$handle = printer_open();
$printed = $handle !== false && printer_write($handle, @@body:fragment@@) !== false;
if ($handle !== false) printer_close($handle);
if (!$printed) order_mail_refused((string) ($trans ?? ''), (string) ($order ?? ''), 'copy', 'printed');
