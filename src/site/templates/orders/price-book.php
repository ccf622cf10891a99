<?php
// What the shop sells and how an order is counted, written at each publish for the order scripts.
return [
'items' => [
@@items:fragment@@],
@@was:fragment@@@@rules:fragment@@'adhocSecret' => '@@adhocSecret:php@@',
@@categories:fragment@@];
