<?php
require_once __DIR__ . '/order-key.php';
@@helpers:fragment@@$order_shown = order_key_thanks();
foreach (['n', 'd', 'c', 'q', 'f'] as $field) ${'x' . $field} = is_array($order_shown[$field] ?? null) ? $order_shown[$field] : [];
$trans = (string) ($order_shown['trans'] ?? '');
$order = (string) ($order_shown['order'] ?? '');
$status = ['Approved'];
$card_status = '';
$again_note = order_key_again_note($order);
$gateway_said = (string) ($order_shown['said'] ?? '');
@@onward:fragment@@?>
