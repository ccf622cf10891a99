<?php
// What the shop sells and how an order is counted, written at each publish for the order scripts.
return [
'items' => [
  '1' => ['d' => 'Leather gloves.jpg Medium', 'c' => 15.00, 's' => 1.50],
],
'shipping' => [
  'mode' => 'none',
  'perItem' => false,
  'default' => 0,
  'bounds' => [],
  'methods' => [
  ],
],
'fee' => null,
'tax' => ['on' => true, 'rate' => 5, 'regions' => []],
'discount' => ['mode' => 'none', 'steps' => []],
'coupons' => ['on' => false, 'besideSite' => true, 'path' => 'coupon.txt'],
'adhocSecret' => '',
'rules' => [
'5ac2051ca2896ac2' => [
'shipping' => [
  'mode' => 'none',
  'perItem' => false,
  'default' => 0,
  'bounds' => [],
  'methods' => [
  ],
],
'fee' => null,
'tax' => ['on' => true, 'rate' => 5, 'regions' => []],
'discount' => ['mode' => 'none', 'steps' => []],
'coupons' => ['on' => false, 'besideSite' => true, 'path' => 'coupon.txt'],
],
],
'categories' => [
  'cat0' => ['5ac2051ca2896ac2'],
],
];
