}
$order_shown = order_key_thanks();
$resArray = is_array($order_shown['paypal'] ?? null) ? $order_shown['paypal'] : [];
$currCodeType = (string) ($order_shown['currency'] ?? '');
$again_note = order_key_again_note((string) ($order_shown['order'] ?? ''));
@@clearCartOnward:fragment@@@@if toOrderPage@@$thanks_onward = '@@orderPage:php@@';
@@end@@?>
