// What the shopper posted, read so that a missing field or one posted in an
// unexpected shape reads as empty text.
function posted_text($name)
{
    $value = $_POST[$name] ?? '';
    return is_string($value) ? $value : '';
}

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

// How many cart rows to read: the posted count, but never past the last
// posted row, so that a forged count cannot keep the script looping.
function ordered_rows($rows)
{
    $last = -1;
    foreach (array_keys($rows) as $key) {
        if (is_int($key) && $key > $last) {
            $last = $key;
        }
    }
    return max(0, min((int) posted_text('orderedtotal'), $last + 1));
}
