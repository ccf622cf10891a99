<?php
// What the shop sells and how an order is counted, written at each publish for the order scripts.
return [
'items' => [
  '1' => ['d' => '<img src="../cat0/thumbnails/hat.jpg"><br>hat.jpg Small', 'c' => 8.00, 's' => 1.00],
  '2' => ['d' => '<img src="../cat0/thumbnails/scarf.jpg"><br>scarf.jpg Small', 'c' => 8.00, 's' => 1.00],
  '3' => ['d' => '<img src="../cat0/thumbnails/scarf.jpg"><br>scarf.jpg Large', 'c' => 12.50, 's' => 2.00],
  '20' => ['d' => 'Wool socks.jpg Small', 'c' => 8.00, 's' => 1.00],
  '30' => ['d' => 'Brown belt.jpg Small', 'c' => 8.00, 's' => 1.00],
  '40' => ['d' => 'Canvas bag.jpg Small', 'c' => 8.00, 's' => 1.00],
  '50' => ['d' => 'Rain coat.jpg Small', 'c' => 8.00, 's' => 1.00],
  '60' => ['d' => 'Hiking boot.jpg Small', 'c' => 8.00, 's' => 1.00],
],
'shipping' => [
  'mode' => 'none',
  'perItem' => true,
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
'7df3b8f97a32a3e5' => [
'shipping' => [
  'mode' => 'none',
  'perItem' => true,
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
  'cat0' => ['7df3b8f97a32a3e5'],
  'cat1' => ['7df3b8f97a32a3e5'],
  'cat2' => ['7df3b8f97a32a3e5'],
  'cat3' => ['7df3b8f97a32a3e5'],
  'cat4' => ['7df3b8f97a32a3e5'],
  'cat5' => ['7df3b8f97a32a3e5'],
],
];
