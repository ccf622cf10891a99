// The plain order lives only in an owner-only file with a random name, and
// both files go whatever happens; without a readable result the merchant is
// mailed a notice, never the plain order.
$tmpToken = bin2hex(random_bytes(16));
$plainTxt = '@@tempFolder:php@@' . $tmpToken . 'data';
$crypted = '@@tempFolder:php@@' . $tmpToken . 'pgpdata';
@@arguments:fragment@@$encrypted = '';
$old_umask = umask(0077);
// A host may let no script start a program (exec in disable_functions).
$can_run = function_exists('exec');
$fp = $can_run ? @fopen($plainTxt, 'x') : false;
if ($fp !== false) {
    fwrite($fp, $my_body);
    fclose($fp);
    $encrypt_output = [];
    $encrypt_status = 1;
    exec(escapeshellarg('@@program:php@@') . ' ' . implode(' ', array_map('escapeshellarg', $encrypt_arguments)), $encrypt_output, $encrypt_status);
    if ($encrypt_status === 0 && is_file($crypted)) {
        $encrypted = (string) file_get_contents($crypted);
    }
}
umask($old_umask);
if (is_file($plainTxt)) unlink($plainTxt);
if (is_file($crypted)) unlink($crypted);
if ($encrypted === '') {
    error_log('Order mail: the order could not be encrypted' . ($can_run ? '' : ': this server lets no script start a program (exec is disabled)'));
    $my_body = "An order was taken, but it could not be encrypted, so its text is not in this mail.\n";
} else {
    $my_body = $encrypted;
}
