// Where the host confines scripts to some folders (open_basedir), asking
// whether a program elsewhere exists is itself refused, with a warning that
// would show the server's paths.
if (!@is_file($curl)) die('The payment could not be completed and the card was not charged: this server cannot find the cURL program. No order was placed.');
if (!function_exists('proc_open')) die('The payment could not be completed and the card was not charged: this server lets no script start the cURL program (proc_open is disabled). No order was placed.');
// The request, card and all, goes to the program on its standard input:
// any user of the server can read a program's arguments for as long as it
// runs. After the reply the program writes the HTTP status and how much of
// the request it sent, on a line of their own.
$return_string = []; $curl_exit = -1; $curl_status = 0; $curl_sent = 0;
$curl_run = proc_open([$curl, '--connect-timeout', '@@connectSeconds:jsnum@@', '-m', '@@answerSeconds:jsnum@@', '--data', '@-', '-w', '\n%{http_code} %{size_request}', $authnet_url, '-L'],
    [0 => ['pipe', 'r'], 1 => ['pipe', 'w'], 2 => ['file', DIRECTORY_SEPARATOR === '\\' ? 'NUL' : '/dev/null', 'w']], $curl_pipes);
if (is_resource($curl_run)) {
    fwrite($curl_pipes[0], $data);
    fclose($curl_pipes[0]);
    $curl_reply = (string) stream_get_contents($curl_pipes[1]);
    fclose($curl_pipes[1]);
    $curl_exit = proc_close($curl_run);
    if (preg_match('/\r?\n([0-9]{3}) ([0-9]+)$/D', $curl_reply, $curl_written, PREG_OFFSET_CAPTURE) === 1) {
        $curl_status = (int) $curl_written[1][0];
        $curl_sent = (int) $curl_written[2][0];
        $curl_reply = substr($curl_reply, 0, $curl_written[0][1]);
    }
    $return_string = preg_split('/\r?\n/', rtrim($curl_reply, "\r\n"));
}
// No answer at all: a request that went out may have charged the card.
if ($curl_exit !== 0) order_key_unanswered($curl_sent > 0);
// No reply, an HTTP error or a reply that is no gateway answer: nothing was charged.
$gateway_silent = $curl_exit !== 0 || $curl_status < 200 || $curl_status >= 300 || preg_match('/^[0-9]+,/', $return_string[0] ?? '') !== 1;
if ($gateway_silent) $return_string = [];
