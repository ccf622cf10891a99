<?php
// Asked by the shop's pages while the cart holds keys it sent: what became
// of those orders; and told the shopper's word on the lines of an earlier
// order (see order_key_status).
require_once __DIR__ . '/price-book-check.php';
require __DIR__ . '/order-key.php';
order_key_status();
