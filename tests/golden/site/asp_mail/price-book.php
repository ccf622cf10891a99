<?php
// What the shop sells and how an order is counted, written at each publish for the order scripts.
return [
'items' => [
  '1' => ['d' => 'Green tea.jpg 100 g', 'c' => 6.50, 's' => 1.20],
],
'shipping' => [
  'mode' => 'none',
  'perItem' => false,
  'default' => 0,
  'bounds' => [],
  'methods' => [
  ],
],
'fee' => 0.75,
'tax' => ['on' => true, 'rate' => 7, 'regions' => []],
'discount' => ['mode' => 'none', 'steps' => []],
'coupons' => ['on' => true, 'besideSite' => true, 'path' => 'coupon.txt'],
'adhocSecret' => '',
'rules' => [
'752af55a3216d6de' => [
'shipping' => [
  'mode' => 'none',
  'perItem' => false,
  'default' => 0,
  'bounds' => [],
  'methods' => [
  ],
],
'fee' => 0.75,
'tax' => ['on' => true, 'rate' => 7, 'regions' => []],
'discount' => ['mode' => 'none', 'steps' => []],
'coupons' => ['on' => true, 'besideSite' => true, 'path' => 'coupon.txt'],
],
],
'categories' => [
  'cat0' => ['752af55a3216d6de'],
],
];
