<?php
// What the shop sells and how an order is counted, written at each publish for the order scripts.
return [
'items' => [
  '2' => ['d' => 'Beeswax candle.jpg One candle @ $9.00', 'c' => 9.00, 's' => 1.00],
  '3' => ['d' => 'Soy candle.jpg One candle @ $9.00', 'c' => 9.00, 's' => 1.00],
],
'shipping' => [
  'mode' => 'flat',
  'perItem' => false,
  'default' => 0,
  'bounds' => [],
  'methods' => [
    'ground' => ['label' => 'Parcel post', 'flat' => 4.50, 'tiers' => [0]],
  ],
],
'fee' => null,
'tax' => ['on' => false, 'rate' => 0, 'regions' => null],
'discount' => ['mode' => 'none', 'steps' => []],
'coupons' => ['on' => false, 'besideSite' => true, 'path' => 'coupon.txt'],
'adhocSecret' => '',
'rules' => [
'204a42f0a3c6e2f2' => [
'shipping' => [
  'mode' => 'flat',
  'perItem' => false,
  'default' => 4.50,
  'bounds' => [],
  'methods' => [
    'ground' => ['label' => 'Parcel post', 'flat' => 4.50, 'tiers' => [0]],
  ],
],
'fee' => null,
'tax' => ['on' => false, 'rate' => 0, 'regions' => null],
'discount' => ['mode' => 'none', 'steps' => []],
'coupons' => ['on' => false, 'besideSite' => true, 'path' => 'coupon.txt'],
],
],
'categories' => [
  'cat0' => ['204a42f0a3c6e2f2'],
],
];
