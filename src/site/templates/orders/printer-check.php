if (!function_exists('printer_open')) { die('This server cannot print orders: the PHP printer extension is missing.'); }
