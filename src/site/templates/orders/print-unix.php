$fp = popen('/usr/bin/lpr', 'w');
if ($fp !== false) {
         fputs($fp,$my_body);
         pclose($fp);
}
