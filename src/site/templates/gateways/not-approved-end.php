}
else {
if (!empty($gateway_silent)) {
echo '@@unconfirmed:php@@';
} else {
echo $result ?? '';
@@declined:fragment@@}
}
