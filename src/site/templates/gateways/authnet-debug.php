// The card number and the transaction key never show, even in debug output.
function authnet_shown($text)
{
    foreach ([posted_text('CCnumber'), '@@key:php@@'] as $secret) {
        if ($secret !== '') {
            $text = str_replace($secret, str_repeat('*', strlen($secret)), $text);
        }
    }
    return htmlspecialchars($text);
}
echo "x_response_code          = " . authnet_shown($auth_status[0] ?? '')."<BR>";
echo "x_response_subcode       = ". authnet_shown($auth_status[1] ?? '')."<BR>";
echo "x_response_reason_text   = " . authnet_shown($auth_status[3] ?? '')."<BR>";
echo "x_auth_code              = " . authnet_shown($auth_status[4] ?? '')."<BR>";
echo "x_trans_id               = " . authnet_shown($auth_status[6] ?? '')."<BR>";
$return_string = $return_string ?? [];
$Return_TOT = count($return_string);
echo " Return string lenght = $Return_TOT <br><br>";
$value1 = '';
for($i=0;$i<count($return_string);$i++){
$value = authnet_shown($return_string[$i]);
$value1 .= "<br>"."$i $value". "\n";
}
echo ($value1);
