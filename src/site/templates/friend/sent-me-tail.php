$headers .= 'Date: ' . date('r') . "\n";
$headers .= "MIME-Version: 1.0\n";
$headers .= 'Content-Type: multipart/mixed; boundary="' . $boundary . "\"\n";
$headers .= 'X-Mailer: Merxly';
$message = "This is a multi-part message in MIME format.\n\n";
$message .= '--' . $boundary . "\nContent-Type: text/html; charset=UTF-8\nContent-Transfer-Encoding: 8bit\n\n";
$message .= mxh($sname) . $mxText . "<BR>\n";
$message .= mxh($optmsg) . "<BR>\n";
$message .= '<a href="' . mxh($link) . '">' . mxh($link) . "</a>\n";
$message .= '--' . $boundary . "--\n";
mail($remail, mx_subject($mxSubject), $message, $headers);
}
?> 
