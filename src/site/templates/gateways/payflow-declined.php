$declined = is_array($response ?? null) ? (string) ($response['RESPMSG'] ?? '') : '';
if ($declined !== '') echo '<p class="PaymentDeclined">The payment was declined: ' . htmlspecialchars($declined) . '</p>';
echo "\nThe transaction request: ";
echo htmlspecialchars(print_r(gateway_request_shown($transaction ?? []), true));
echo "\nThe Response: ";
echo htmlspecialchars(print_r(is_array($response ?? null) ? gateway_request_shown($response) : gateway_text_shown((string) ($response ?? '')), true));
