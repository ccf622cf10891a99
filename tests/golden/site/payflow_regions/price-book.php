<?php
// What the shop sells and how an order is counted, written at each publish for the order scripts.
return [
'items' => [
  '1' => ['d' => 'Wool scarf.jpg Plain', 'c' => 20.00, 's' => 2.00],
],
'shipping' => [
  'mode' => 'none',
  'perItem' => false,
  'default' => 0,
  'bounds' => [],
  'methods' => [
  ],
],
'fee' => 1.00,
'tax' => ['on' => true, 'rate' => 2, 'regions' => ['Springfield']],
'discount' => ['mode' => 'total', 'steps' => [['start' => 30, 'share' => 0, 'off' => 3]]],
'coupons' => ['on' => false, 'besideSite' => true, 'path' => 'coupon.txt'],
'adhocSecret' => '',
'rules' => [
'613efe565bf6a18b' => [
'shipping' => [
  'mode' => 'none',
  'perItem' => false,
  'default' => 0,
  'bounds' => [],
  'methods' => [
  ],
],
'fee' => 1.00,
'tax' => ['on' => true, 'rate' => 2, 'regions' => ['Springfield']],
'discount' => ['mode' => 'total', 'steps' => [['start' => 30, 'share' => 0, 'off' => 3]]],
'coupons' => ['on' => false, 'besideSite' => true, 'path' => 'coupon.txt'],
],
],
'categories' => [
  'cat0' => ['613efe565bf6a18b'],
],
];
