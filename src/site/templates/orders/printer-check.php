if (!function_exists('printer_open')) {
    http_response_code(503);
    header('Content-Type: text/plain; charset=UTF-8');
    echo "This server cannot print orders: the PHP printer extension is missing. No order was placed.\n";
    exit;
}
