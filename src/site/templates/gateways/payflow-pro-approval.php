$status[0] = order_free() || is_array($response ?? null) && (string) ($response['RESULT'] ?? '') === '0' ? "Approved" : '';
if($status[0] == "Approved"){
