<?php
define('API_USERNAME', '@@user:php@@');
define('API_PASSWORD', '@@password:php@@');
define('API_SIGNATURE', '@@signature:php@@');
define('API_ENDPOINT', 'https://api-3t.paypal.com/nvp');
define('USE_PROXY',FALSE);
define('PROXY_HOST', '127.0.0.1');
define('PROXY_PORT', '808');
define('PAYPAL_URL', 'https://www.paypal.com/webscr&cmd=_express-checkout&token=');
define('VERSION', '2.3');
?>
