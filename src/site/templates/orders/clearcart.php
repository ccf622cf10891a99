<?php 
foreach (array_merge([''], range(1, 20)) as $chunk) { if ($chunk === '' || isset($_COOKIE['@@cookieName:php@@' . $chunk])) setcookie('@@cookieName:php@@' . $chunk, '', time() - 1, '@@cookiePath:php@@'); }
header('Location: ' . '@@target:php@@');
?>
