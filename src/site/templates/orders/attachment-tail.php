$my_body .= "\n"; 
$my_body .= "--".$bound."\n"; 
$my_body .= "Content-Type: application/octet-stream; \n name=\"order.txt\"\n"; 
$my_body .= "Content-Transfer-Encoding: base64\n"; 
$my_body .="Content-Disposition:attachment; filename=\"order.txt\" \n";
$my_body .= "\n"; 
$my_body .= chunk_split(base64_encode($my_body))."\n\n";
$my_body .="--". $bound."--\n"; 
