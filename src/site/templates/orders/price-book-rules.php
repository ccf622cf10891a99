'shipping' => [
  'mode' => '@@shippingMode:php@@',
  'perItem' => @@perItem:fragment@@,
  'default' => @@defaultCost:jsnum@@,
  'bounds' => [@@bounds:fragment@@],
  'methods' => [
@@methods:fragment@@  ],
],
'fee' => @@fee:fragment@@,
'tax' => ['on' => @@taxOn:fragment@@, 'rate' => @@taxRate:jsnum@@, 'regions' => @@taxRegions:fragment@@],
'discount' => ['mode' => '@@discountMode:php@@', 'steps' => [@@steps:fragment@@]],
'coupons' => ['on' => @@couponsOn:fragment@@, 'besideSite' => @@besideSite:fragment@@, 'path' => '@@couponPath:php@@'],
