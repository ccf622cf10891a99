function mxh($v) { return htmlspecialchars($v, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8'); }
function mxcap($v, $n) { return preg_match('/^.{0,' . $n . '}/su', $v, $m) === 1 ? $m[0] : substr($v, 0, $n); }
