// The posted cart rows: a list of texts, a row posted in another shape
// read as empty.
function posted_rows($name)
{
    $rows = $_POST[$name] ?? [];
    if (!is_array($rows)) {
        return [];
    }
    foreach ($rows as $key => $value) {
        if (!is_string($value)) {
            $rows[$key] = '';
        }
    }
    return $rows;
}

// The shopper's address as it may stand in a header or as a recipient:
// without line breaks, and only when it is an address at all.
function shopper_address()
{
    $address = str_replace(["\r", "\n"], '', posted_text('BEmail'));
    return filter_var($address, FILTER_VALIDATE_EMAIL) === false ? '' : $address;
}

// The cart rows to read: the keys actually posted, in order. A forged key
// or count cannot keep the script looping (the request guard has already
// refused more than 500 lines).
function ordered_rows($rows)
{
    $keys = [];
    foreach ($rows as $key => $value) {
        if (is_int($key) && $key >= 0 && trim($value) !== '') {
            $keys[] = $key;
        }
    }
    sort($keys);
    return array_slice($keys, 0, 500);
}
