if (!function_exists('@@function:php@@')) { die('@@message:php@@'); }
