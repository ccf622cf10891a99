$xn = posted_rows('n');
$xd = posted_rows('d');
$xc = posted_rows('c');
$xq = posted_rows('q');
$xf = posted_rows('f');
@@record:fragment@@error_reporting(E_ALL); 
@@numbers:fragment@@@@charge:fragment@@@@approvalOpening:fragment@@order_key_charged();
$my_body = "";
$MailFrom = '';
$from_name = '';
$from_email = '';
$shopper_email = shopper_address();
@@order:fragment@@@@delivery:fragment@@$order_shown = ['n' => $xn, 'd' => $xd, 'c' => $xc, 'q' => $xq, 'f' => $xf, 'trans' => (string) ($trans ?? ''), 'order' => (string) ($order ?? '')];
order_key_placed('@@thanksPage:php@@', $order_shown + ($order_extra ?? []));
@@approvalClosing:fragment@@