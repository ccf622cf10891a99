@@cardOrdersOnly:fragment@@$echo_response = "";
require_once __DIR__ . '/echophp.class';
  $echoPHP = new EchoPHP;
  $echoPHP->set_EchoServer('https://wwws.echo-inc.com/scripts/INR200.EXE');
  $echoPHP->set_transaction_type("EV");
  $echoPHP->set_order_type("S");
  $echoPHP->set_merchant_echo_id('@@id:php@@');
  $echoPHP->set_merchant_pin('@@pin:php@@');
  $echoPHP->set_billing_ip_address($_SERVER['REMOTE_ADDR'] ?? '');
  $echoPHP->set_billing_phone(posted_text('BPhone'));
  $echoPHP->set_debug("@@debugCode:php@@");
   $BName = trim(posted_text('BName'));
   $names=explode(" ",$BName);
   $BFName = $names[0];
   $BLName = $names[count($names)-1];
  $echoPHP->set_billing_name($BName);
  $echoPHP->set_billing_first_name($BFName);
  $echoPHP->set_billing_last_name($BLName);
  $echoPHP->set_billing_address1(posted_text('BStreet'));
  $echoPHP->set_billing_city(posted_text('BCity'));
  $echoPHP->set_billing_state(posted_text('BState'));
  $echoPHP->set_billing_zip(posted_text('BZip'));
  $echoPHP->set_billing_email(posted_text('BEmail'));
  $echoPHP->set_debug("F");  // set to T to turn on debugging
  $echoPHP->set_cc_number(posted_text('CCnumber'));
  $echoPHP->set_grand_total(posted_text('total'));
  $month = substr(posted_text('CCdate'), 0, 2);
  $year = substr(posted_text('CCdate'),-4);
  $echoPHP->set_ccexp_month($month);
  $echoPHP->set_ccexp_year($year);
  // The same for every post of the order's key: the gateway sees a retry.
  $scounter = order_key_reference($GLOBALS['order_key'] ?? '');
  $echoPHP->set_counter($scounter);
  print(htmlspecialchars($echoPHP->EchoResponse) . "<br>");   
  if (!($echoPHP->Submit())) 
  {
  if ($echoPHP->unanswered) order_key_unanswered($echoPHP->unknown);
  if ($echoPHP->unanswered) die('@@unconfirmed:php@@');
         print("We were unable to verify your information.  Please click the back button and recheck the form.<br>");
         echo htmlspecialchars($echoPHP->get_echotype2());
  if ($echoPHP->decline_code == "1013")
  {
  echo "<b>Transaction Declined: Decline code 1013</b><br><br>The merchant account ";
  echo "could not login to the ECHOnline server (maybe your ";
  echo "PIN is incorrect?), or transaction_type or order_type was found to be invalid. To ensure your ECHO-ID and PIN are correct, you should be able ";
  echo "to login to the <a href=\"https://wwws.echo-inc.com/login.asp\">ECHO Merchant Center</a>. ";
  echo "If you can't, please contact <i>ECHO</i> Customer Service at 1-800-262-3246, ext. 1 and ";
  echo "they will help you resolve the problem.";
  echo "<br><br><b>ECHO Response:</b><br>";
  }
  echo "</body></html>";
         echo(htmlspecialchars($echoPHP->decline_code));
         die("");
} 
else 
{ 
// At this point, your transaction was successful.  You can insert your results into your database, etc.
print("<b>Congratulations!</b> Your transaction was successful. ");
@@if cardOrdersOnly@@ } 
@@end@@}


