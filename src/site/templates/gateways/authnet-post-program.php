if( !is_file( $curl ) ) die( 'Fatal Error: Could not locate cURL in ' . htmlspecialchars($curl) . ' .' ); 
if (!function_exists('proc_open')) die('The payment could not be completed and the card was not charged: this server lets no script start the cURL program (proc_open is disabled). No order was placed.');
// The request, card and all, goes to the program on its standard input:
// any user of the server can read a program's arguments for as long as it
// runs.
$return_string = []; $curl_exit = -1;
$curl_run = proc_open([$curl, '--connect-timeout', '@@connectSeconds:jsnum@@', '-m', '@@answerSeconds:jsnum@@', '--data', '@-', $authnet_url, '-L'],
    [0 => ['pipe', 'r'], 1 => ['pipe', 'w'], 2 => ['file', DIRECTORY_SEPARATOR === '\\' ? 'NUL' : '/dev/null', 'w']], $curl_pipes);
if (is_resource($curl_run)) {
    fwrite($curl_pipes[0], $data);
    fclose($curl_pipes[0]);
    $curl_reply = (string) stream_get_contents($curl_pipes[1]);
    fclose($curl_pipes[1]);
    $curl_exit = proc_close($curl_run);
    $return_string = preg_split('/\r?\n/', rtrim($curl_reply, "\r\n"));
}
// No reply, an error page or a reply that is no gateway answer: nothing was charged.
$gateway_silent = $curl_exit !== 0 || preg_match('/^[0-9]+,/', $return_string[0] ?? '') !== 1;
if ($gateway_silent) $return_string = [];
