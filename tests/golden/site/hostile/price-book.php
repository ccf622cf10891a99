<?php
// What the shop sells and how an order is counted, written at each publish for the order scripts.
return [
'items' => [
  '0' => ['d' => 'Back\\slash.jpg Size "L" &amp; \'M\' </script>', 'c' => 2.50, 's' => 0],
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
'tax' => ['on' => false, 'rate' => 0, 'regions' => null],
'discount' => ['mode' => 'none', 'steps' => []],
'coupons' => ['on' => false, 'besideSite' => true, 'path' => 'coupon.txt'],
'adhocSecret' => '',
'rules' => [
'773e3f6b243fadba' => [
'shipping' => [
  'mode' => 'none',
  'perItem' => false,
  'default' => 0,
  'bounds' => [],
  'methods' => [
  ],
],
'fee' => null,
'tax' => ['on' => false, 'rate' => 0, 'regions' => null],
'discount' => ['mode' => 'none', 'steps' => []],
'coupons' => ['on' => false, 'besideSite' => true, 'path' => 'coupon.txt'],
],
],
'categories' => [
  'cat0' => ['773e3f6b243fadba'],
  'cat1' => ['773e3f6b243fadba'],
  'cat2' => ['773e3f6b243fadba'],
],
];
