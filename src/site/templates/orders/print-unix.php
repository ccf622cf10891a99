$fp = popen('/usr/bin/lpr', 'w');
if ($fp !== false) {
         fputs($fp,@@body:fragment@@);
         pclose($fp);
}
