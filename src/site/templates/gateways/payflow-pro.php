pfpro_init();
$total = posted_text('total');
$CCnumber = posted_text('CCnumber');
$CCdate = posted_text('CCdate');
  $month = substr($CCdate, 0, 2);
  $year = substr($CCdate,-2);
$transaction = array('USER'       => '@@login:php@@',
                               'PWD'        => '@@password:php@@',
                               'PARTNER'  => '@@partner:php@@',
                               'TRXTYPE'  => 'S',
                               'TENDER'    => 'C',
                                'AMT'        => $total,
                                'ACCT'      => "$CCnumber",
                                'EXPDATE' => "$month$year",
                                // The same for every post of the order's key.
                                'INVNUM' => order_key_reference($GLOBALS['order_key'] ?? '', 9)
                                );
// Port 443 is the extension's own default; the time-out holds the whole call.
$response = pfpro_process($transaction,'@@address:php@@', 443, @@answerSeconds:jsnum@@);
$gateway_silent = !$response;
pfpro_cleanup();


