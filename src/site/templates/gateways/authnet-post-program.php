if( !is_file( $curl ) ) die( 'Fatal Error: Could not locate cURL in ' . htmlspecialchars($curl) . ' .' ); 
$return_string = []; exec(escapeshellarg($curl) . ' ' . escapeshellarg('-m') . ' ' . escapeshellarg('120') . ' ' . escapeshellarg('-d') . ' ' . escapeshellarg($data) . ' ' . escapeshellarg($authnet_url) . ' ' . escapeshellarg('-L'), $return_string);
