// The order number is taken only when the order is, under the same lock
// as its write-back, so two orders at one moment never share one.
$order = order_counter_next('ordernum');
if ($order === null) {
    $order = order_clock_number();
    $counter_note .= "The order counter could not be kept in the site's records: this order number was taken from the clock.\n";
}
$my_body = "Transaction Number = ".$trans ."\n";
$my_body .= "Order Number = ".$order ."\n";
$my_body .= "****************************************************************\n";
@@order:fragment@@$my_body .= $counter_note;
