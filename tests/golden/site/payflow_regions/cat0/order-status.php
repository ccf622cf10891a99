<?php
// Asked by the shop's pages while the cart holds keys it sent: what became
// of those orders (see order_key_status).
require __DIR__ . '/order-key.php';
order_key_status();
