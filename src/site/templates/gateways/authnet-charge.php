$curl = '@@curlPath:php@@';
$authnet_url = '@@endpoint:php@@';
$description = "Online Services: ";
// The same for every post of the order's key: the gateway sees a retry.
$invoice = order_key_reference($GLOBALS['order_key'] ?? '');
$remoteaddr = $_SERVER['REMOTE_ADDR'] ?? '';
$data = "x_delim_char=,&x_Encap_Char=&x_description=" . urlencode($description) . "&x_invoice_num=" . urlencode($invoice) . "&x_customer_ip=" . urlencode($remoteaddr) . "&";
$data .= "x_test_request=False&x_email_customer=FALSE&x_relay_response=FALSE&";
$data  .= "x_delim_data=TRUE&";
$data .= 'x_tran_key=' . urlencode('@@key:php@@') . '&';
$data .= 'x_login=' . urlencode('@@login:php@@') . '&';
$data .= "x_version=3.0&";
$data .= "x_type=AUTH_CAPTURE&";
$data .= 'x_amount=' . urlencode(posted_text('total')) . '&';
$data .= "x_method=CC&";
$data .= 'x_card_num=' . urlencode(posted_text('CCnumber')) . '&';
$data .= 'x_card_code=' . urlencode(posted_text('CCpass')) . '&';
$aCCdate = posted_text('CCdate');
  $month = substr($aCCdate, 0, 2);
  $year = substr($aCCdate,-2);
$data .= 'x_exp_date=' . urlencode($month . $year) . '&';
$BName = trim(posted_text('BName'));
$names=explode(" ",$BName);
$BFName = $names[0];
$BLName = $names[count($names)-1];
$data .= 'x_first_name=' . urlencode($BFName) . '&';
$data .= 'x_last_name=' . urlencode($BLName) . '&';
$data .= 'x_Company=' . urlencode(posted_text('BCompany')) . '&';
$data .= 'x_address=' . urlencode(posted_text('BStreet')) . '&';
$data .= 'x_city=' . urlencode(posted_text('BCity')) . '&';
$data .= 'x_state=' . urlencode(posted_text('BState')) . '&';
$data .= 'x_zip=' . urlencode(posted_text('BZip')) . '&';
$data .= 'x_country=' . urlencode(posted_text('BCountry')) . '&';
$data .= 'x_phone=' . urlencode(posted_text('BPhone')) . '&';
$data .= 'x_email=' . urlencode(posted_text('BEmail')) . '&';
$SName = trim(posted_text('Name'));
$Snames=explode(" ",$SName);
$SFName = $Snames[0];
$SLName = $Snames[count($Snames)-1];
$data .= 'x_ship_to_first_name=' . urlencode($SFName) . '&';
$data .= 'x_ship_to_last_name=' . urlencode($SLName) . '&';
$data .= 'x_ship_to_address=' . urlencode(posted_text('Street')) . '&';
$data .= 'x_ship_to_city=' . urlencode(posted_text('City')) . '&';
$data .= 'x_ship_to_state=' . urlencode(posted_text('State')) . '&';
$data .= 'x_ship_to_zip=' . urlencode(posted_text('Zip')) . '&';
$data .= 'x_ship_to_country=' . urlencode(posted_text('Country')) . '&';
@@if custID@@$data .= 'x_Cust_ID=' . urlencode('@@custID:php@@') . '&';
@@end@@@@if invoice@@$data .= 'x_Invoice_Num=' . urlencode('@@invoice:php@@') . '&';
@@end@@@@if description@@$data .= 'x_Description=' . urlencode('@@description:php@@');
@@end@@$data = str_replace(" ", "+", $data);
@@cardOrdersOnly:fragment@@@@post:fragment@@@@if cardOrdersOnly@@ } 
@@end@@$auth_status = explode(",", $return_string[0] ?? '');
@@if debug@@// The card number and the transaction key never show, even in debug output.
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
@@end@@$auth_code = $auth_status[0] ?? '';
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


