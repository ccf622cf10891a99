<?php
// What the shop sells and how an order is counted, written at each publish for the order scripts.
return [
'items' => [
  '2' => ['d' => 'Blue mug.jpg Small @ $8.00', 'c' => 8.00, 's' => 2.00],
  '3' => ['d' => 'Blue mug.jpg Large @ $12.50', 'c' => 12.50, 's' => 2.00],
  '4' => ['d' => 'Red mug.jpg Large @ $12.50', 'c' => 12.50, 's' => 2.00],
],
'shipping' => [
  'mode' => 'count',
  'perItem' => false,
  'default' => 0,
  'bounds' => [20, 50, 100],
  'methods' => [
    'ground' => ['label' => 'Ground', 'flat' => 0, 'tiers' => [5, 4, 3, 0]],
    'twoday' => ['label' => 'Two day', 'flat' => 0, 'tiers' => [10, 8, 6, 4]],
    'overnight' => ['label' => 'Overnight', 'flat' => 0, 'tiers' => [20, 16, 12, 8]],
    'zeroship' => ['label' => 'Pick up at the shop', 'flat' => 0, 'tiers' => [0, 0, 0, 0]],
  ],
],
'fee' => 1.50,
'tax' => ['on' => true, 'rate' => 7.5, 'regions' => null],
'discount' => ['mode' => 'total', 'steps' => [['start' => 50, 'share' => 0.1, 'off' => 0]]],
'coupons' => ['on' => true, 'besideSite' => true, 'path' => 'coupon.txt'],
'adhocSecret' => '',
'rules' => [
'58d49d4987e1947b' => [
'shipping' => [
  'mode' => 'count',
  'perItem' => false,
  'default' => 5,
  'bounds' => [20, 50, 100],
  'methods' => [
    'ground' => ['label' => 'Ground', 'flat' => 0, 'tiers' => [5, 4, 3, 0]],
    'twoday' => ['label' => 'Two day', 'flat' => 0, 'tiers' => [10, 8, 6, 4]],
    'overnight' => ['label' => 'Overnight', 'flat' => 0, 'tiers' => [20, 16, 12, 8]],
    'zeroship' => ['label' => 'Pick up at the shop', 'flat' => 0, 'tiers' => [0, 0, 0, 0]],
  ],
],
'fee' => 1.50,
'tax' => ['on' => true, 'rate' => 7.5, 'regions' => null],
'discount' => ['mode' => 'total', 'steps' => [['start' => 50, 'share' => 0.1, 'off' => 0]]],
'coupons' => ['on' => true, 'besideSite' => true, 'path' => 'coupon.txt'],
],
],
'categories' => [
  'cat0' => ['58d49d4987e1947b'],
],
];
