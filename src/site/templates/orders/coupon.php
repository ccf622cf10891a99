<?php
function check_value_in_database($s) {
        $filename = '@@if besideSite@@../@@end@@@@path:php@@';
        if (!is_file($filename) || !is_readable($filename) || filesize($filename) == 0) {
                return ("invalid");
        }
        $handle = fopen($filename, "r");                       # open the file for reading
        $contents = fread($handle, filesize($filename));       # read the entire file into a variable
        fclose($handle);                                    #    close the file
        if (strncmp($contents, "\xEF\xBB\xBF", 3) === 0) $contents = substr($contents, 3);
        $array01 = preg_split('/\r\n|\r|\n/', $contents);
        //print_r ($array01);
        $count = count($array01);                            #    first count the number of elements in the array
        $i=0;
        for ($i=0;$i<$count;$i++) {                            #loop through each item
            $array01[$i] = trim($array01[$i]);
            if ($array01[$i] === "") {
                continue;
            }
            $array02 = explode(",",$array01[$i]);
            if ($s === $array02[0]) {
                return $array01[$i];
            }
        }
return ("invalid");
}
if (is_file(__DIR__ . '/order-key.php')) { require_once __DIR__ . '/order-key.php'; order_key_sweep(); }
@@records:fragment@@
@@visitorLimit:fragment@@
header("Content-Type: text/plain");
if (!isset($_GET["value"]) || !is_string($_GET["value"])) {
echo "invalid";
} elseif (!visitor_limit(dirname(__DIR__), 'coupon', 10, false)) {
echo "busy";
} else {
$answer = check_value_in_database($_GET["value"]);
if ($answer === "invalid") visitor_limit(dirname(__DIR__), 'coupon', 10, true);
echo $answer;
}
?>
