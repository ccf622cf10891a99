$status = explode(":", $card_status ?? '');
@@uncharged:fragment@@if($status[0] == "Approved" || order_free()){
