    '@@method:php@@' => ['label' => '@@label:php@@', 'flat' => @@flat:jsnum@@, 'tiers' => [@@tiers:fragment@@]],
