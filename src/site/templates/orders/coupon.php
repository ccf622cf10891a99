<?php
function check_value_in_database($s) {
        $contents = coupon_list_text(dirname(__DIR__));
        if ($contents === '') {
                return ("invalid");
        }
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
@@couponList:fragment@@
@@visitorLimit:fragment@@
header("Content-Type: text/plain");
if (!isset($_GET["value"]) || !is_string($_GET["value"])) {
echo "invalid";
} else {
$answer = check_value_in_database($_GET["value"]);
// An unknown code is counted and answered in one step under the cart's and
// the address's locks, so a burst of guesses at once gets no more answers
// than one after another; a known code only asks. A limit that cannot be
// kept refuses. The cart is the one the cart page names by its order key.
if (!coupon_tries(dirname(__DIR__), $_GET['cart'] ?? '', $answer === "invalid")) $answer = "busy";
echo $answer;
}
?>
