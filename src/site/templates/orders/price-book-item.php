  '@@item:php@@' => ['d' => '@@description:php@@', 'c' => @@cost:jsnum@@, 's' => @@ship:jsnum@@],
