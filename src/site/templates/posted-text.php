// A value the request carries, as text: the posted form unless another list
// ($_GET, $_REQUEST, $_SERVER) is named. A missing value, or one sent in
// another shape (a list, say), reads as empty. Every page that reads the
// request has this one; a page that includes another keeps the first.
if (!function_exists('posted_text')) {
    function posted_text($name, $from = null)
    {
        $value = ($from ?? $_POST)[$name] ?? '';
        return is_string($value) ? $value : '';
    }
}
