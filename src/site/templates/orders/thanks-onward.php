// The clear-cart page empties whatever cart the browser holds: this page
// leads there only when it emptied this order's own cart.
$thanks_onward = ($GLOBALS['order_key_cart_emptied'] ?? false) ? '@@emptied:php@@' : '@@kept:php@@';
