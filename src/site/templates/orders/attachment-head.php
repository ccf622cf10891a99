// The order goes as a multipart mail: the order as text, and the same text
// attached as "order.txt". The headers say so once; the parts are put
// together when each mail is sent.
$bound = '==' . md5(uniqid((string) time(), true)) . '==';
$MailFrom .= "MIME-Version: 1.0\n";
$MailFrom .= 'Content-Type: multipart/mixed; boundary="' . $bound . "\"\n";
$MailFrom .= "X-Mailer: Merxly\n";
