function mxh($v) { return htmlspecialchars($v, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8'); }
function mxcap($v, $n) { return preg_match('/^.{0,' . $n . '}/su', $v, $m) === 1 ? $m[0] : substr($v, 0, $n); }
// A header text as RFC 2047 has it: plain when it is printable ASCII,
// otherwise UTF-8 in encoded words of at most 75 characters, none of which
// splits a character.
function mx_subject($v)
{
    $v = str_replace(["\r", "\n"], ' ', $v);
    if (preg_match('/[^\x20-\x7e]/', $v) !== 1) return $v;
    $words = [];
    preg_match_all('/.{1,45}(?![\x80-\xbf])/s', $v, $pieces);
    foreach ($pieces[0] as $piece) $words[] = '=?UTF-8?B?' . base64_encode($piece) . '?=';
    return implode(' ', $words);
}
