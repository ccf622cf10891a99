$headers .= 'Reply-to: ' . $mxFrom . "\n";
$headers .= "X-Priority: 3 (normal)\nX-MSMail-Priority: Normal\nX-Mailer: Merxly\n";
$headers .= "X-MimeOLE: Produced By Microsoft MimeOLE V6.00.2800.1409\nMIME-Version: 1.0\n";
$headers .= 'Content-Type: multipart/mixed; boundary="' . $boundary . "\"\n";
$headers .= "Content-Transfer-Encoding: 7bit\nX-Sender: <>\nX-Mailer: PHP4\nX-Priority: 3\nReturn-Path: <>\n";
$headers .= "This is a multi-part message in MIME format.\n";
$message = '--' . $boundary . "\nContent-Type: text/html; \nContent-Transfer-Encoding: 7bit\n\n";
$message .= mxh($sname) . $mxText . "<BR>\n";
$message .= mxh($optmsg) . "<BR>\n";
$message .= '<a href="' . mxh($link) . '">' . mxh($link) . "</a>\n";
$message .= '--' . $boundary . "--\n";
mail($remail, $mxSubject, $message, $headers);
}
?> 
