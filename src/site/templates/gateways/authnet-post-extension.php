$ch = curl_init($authnet_url);
curl_setopt($ch, CURLOPT_HEADER, 0); 
curl_setopt($ch, CURLOPT_RETURNTRANSFER, 1); 
curl_setopt($ch, CURLOPT_POSTFIELDS, rtrim( $data, "& " )); 
$return_string = explode("\n", (string) curl_exec($ch)); 
curl_close ($ch);
