$auth_code = $auth_status[0] ?? '';
$auth_reason = $auth_status[3] ?? '';
 if($auth_code == "2"){
   $card_status = "Declined: $auth_reason";
  }
 elseif($auth_code == "1"){
   $card_status = "Approved: $auth_reason";
 }
 elseif($auth_code == "3"){
 $card_status = "Error: $auth_reason";
 }
