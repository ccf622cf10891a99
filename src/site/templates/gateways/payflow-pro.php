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
                                'INVNUM' => order_key_reference($GLOBALS['order_key'] ?? '')
                                );
// Port 443 is the extension's own default; the time-out holds the whole call.
$response = pfpro_process($transaction,'@@address:php@@', 443, @@answerSeconds:jsnum@@);
// The extension gives no answer when it could not start the call, and a
// negative result for a call that failed: a host it could not reach or
// find (-1, -2) before anything was sent; any other failure may have come
// after the request went out, and so may have charged the card.
$gateway_silent = !is_array($response) || (int) ($response['RESULT'] ?? 0) < 0;
if ($gateway_silent) order_key_unanswered(is_array($response) && !in_array((string) ($response['RESULT'] ?? ''), ['-1', '-2'], true));
pfpro_cleanup();


