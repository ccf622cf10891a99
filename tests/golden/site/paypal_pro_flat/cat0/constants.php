<?php
define('API_USERNAME', 'candle-api');
define('API_PASSWORD', 'candle-pass');
define('API_SIGNATURE', 'candle-signature');
define('API_ENDPOINT', 'https://api-3t.paypal.com/nvp');
define('USE_PROXY',FALSE);
define('PROXY_HOST', '127.0.0.1');
define('PROXY_PORT', '808');
define('PAYPAL_URL', 'https://www.paypal.com/webscr&cmd=_express-checkout&token=');
define('VERSION', '2.3');
?>