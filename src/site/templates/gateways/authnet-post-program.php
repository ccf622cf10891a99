if( !is_file( $curl ) ) die( 'Fatal Error: Could not locate cURL in ' . htmlspecialchars($curl) . ' .' ); 
$return_string = []; $curl_exit = 0; exec(escapeshellarg($curl) . ' ' . escapeshellarg('--connect-timeout') . ' ' . escapeshellarg('@@connectSeconds:jsnum@@') . ' ' . escapeshellarg('-m') . ' ' . escapeshellarg('@@answerSeconds:jsnum@@') . ' ' . escapeshellarg('-d') . ' ' . escapeshellarg($data) . ' ' . escapeshellarg($authnet_url) . ' ' . escapeshellarg('-L'), $return_string, $curl_exit);
$gateway_silent = $curl_exit !== 0 || trim(implode('', $return_string)) === '';
