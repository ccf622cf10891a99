<?php
@@postedText:fragment@@?>
<?php
// The cart posted by a cart page becomes the cart cookie and the page's
// cart text. Only a POST that carries the cart counts: anything else leaves
// $my_body null, and the page reads the cookie as it stands.
global $my_body;
$my_body = null;
if (($_SERVER['REQUEST_METHOD'] ?? '') === 'POST' && isset($_POST['orderedtotal'])) {
  $mxp_list = function ($name) {
    $value = $_POST[$name] ?? array();
    return is_array($value) ? $value : array();
  };
  $mxp_comments = @@comments:jsnum@@;
  $mxp_fields = array(posted_text('stotal'), posted_text('X1'), posted_text('X2'), posted_text('X3'), posted_text('X4'));
  $mxp_n = $mxp_list('n');
  $mxp_line = array('d' => $mxp_list('d'), 'c' => $mxp_list('c'), 's' => $mxp_list('s'), 'q' => $mxp_list('q'), 'f' => $mxp_list('f'));
  $mxp_count = max(0, (int) posted_text('orderedtotal'));
  $mxp_index = array();
  foreach (array_keys($mxp_n) as $mxp_key) {
    if (is_int($mxp_key) && $mxp_key >= 0 && $mxp_key < $mxp_count && is_string($mxp_n[$mxp_key]) && $mxp_n[$mxp_key] !== '') {
      $mxp_index[] = $mxp_key;
    }
  }
  sort($mxp_index);
  foreach ($mxp_index as $mxp_i) {
    $mxp_fields[] = $mxp_n[$mxp_i];
    foreach (($mxp_comments ? array('d', 'c', 's', 'q', 'f') : array('d', 'c', 's', 'q')) as $mxp_name) {
      $mxp_value = $mxp_line[$mxp_name][$mxp_i] ?? '';
      $mxp_fields[] = is_string($mxp_value) ? $mxp_value : '';
    }
  }
  $my_body = '';
  $mxp_lines = array();
  foreach ($mxp_fields as $mxp_at => $mxp_value) {
    $my_body .= $mxp_value . '^~^';
  }
  // The cookie as the cart script writes it: each field escaped as the
  // browser's escape() does, whole lines per chunk, a chunk closing before
  // its name and value pass @@chunkLimit:jsnum@@ bytes.
  $mxp_escape = function ($text) {
    $out = '';
    foreach (mxp_code_points($text) as $mxp_cp) {
      if (($mxp_cp >= 48 && $mxp_cp <= 57) || ($mxp_cp >= 65 && $mxp_cp <= 90) || ($mxp_cp >= 97 && $mxp_cp <= 122) || ($mxp_cp < 128 && strpos('@*_+-./', chr($mxp_cp)) !== false)) {
        $out .= chr($mxp_cp);
      } elseif ($mxp_cp < 256) {
        $out .= sprintf('%%%02X', $mxp_cp);
      } else {
        foreach (($mxp_cp > 0xFFFF ? array(0xD800 + (($mxp_cp - 0x10000) >> 10), 0xDC00 + (($mxp_cp - 0x10000) & 0x3FF)) : array($mxp_cp)) as $mxp_unit) {
          $out .= sprintf('%%u%04X', $mxp_unit);
        }
      }
    }
    return $out;
  };
  $mxp_header = '';
  for ($mxp_at = 0; $mxp_at < 5; $mxp_at++) {
    $mxp_header .= $mxp_escape($mxp_fields[$mxp_at]) . '^~^';
  }
  $mxp_per_line = $mxp_comments ? 6 : 5;
  for ($mxp_at = 5; $mxp_at < count($mxp_fields); $mxp_at += $mxp_per_line) {
    $mxp_text = '';
    for ($mxp_k = 0; $mxp_k < $mxp_per_line; $mxp_k++) {
      $mxp_text .= $mxp_escape($mxp_fields[$mxp_at + $mxp_k]) . '^~^';
    }
    $mxp_lines[] = $mxp_text;
  }
  $mxp_name = '@@cookieName:php@@';
  $mxp_chunks = array();
  $mxp_chunk = $mxp_header;
  foreach ($mxp_lines as $mxp_text) {
    $mxp_chunk_name = $mxp_name . (count($mxp_chunks) == 0 ? '' : count($mxp_chunks));
    if (strlen($mxp_chunk_name) + strlen($mxp_chunk) + strlen($mxp_text) > @@chunkLimit:jsnum@@ && $mxp_chunk !== (count($mxp_chunks) == 0 ? $mxp_header : '')) {
      $mxp_chunks[] = $mxp_chunk;
      $mxp_chunk = '';
    }
    $mxp_chunk .= $mxp_text;
  }
  $mxp_chunks[] = $mxp_chunk;
  if (count($mxp_chunks) <= @@chunkCount:jsnum@@ && !headers_sent()) {
    // Other lines than the browser holds are another order: the cart's key
    // goes with them, and the order form makes a new one. The cookies come
    // decoded, so the lines written are decoded the same way to compare.
    $mxp_held = '';
    for ($mxp_c = 0; $mxp_c <= 20 && is_string($_COOKIE[$mxp_name . ($mxp_c == 0 ? '' : $mxp_c)] ?? null); $mxp_c++) {
      $mxp_held .= $_COOKIE[$mxp_name . ($mxp_c == 0 ? '' : $mxp_c)];
    }
    if (isset($_COOKIE[$mxp_name . 'Key']) && implode('^~^', array_slice(explode('^~^', $mxp_held), 5)) !== urldecode(implode('', $mxp_lines))) {
      setrawcookie($mxp_name . 'Key', '', 1, '@@cookiePath:php@@');
    }
    for ($mxp_c = 0; $mxp_c <= 20; $mxp_c++) {
      $mxp_chunk_name = $mxp_name . ($mxp_c == 0 ? '' : $mxp_c);
      if ($mxp_c < count($mxp_chunks)) {
        setrawcookie($mxp_chunk_name, $mxp_chunks[$mxp_c], time() + 5000, '@@cookiePath:php@@');
      } elseif (isset($_COOKIE[$mxp_chunk_name])) {
        setrawcookie($mxp_chunk_name, '', 1, '@@cookiePath:php@@');
      }
    }
  }
}

// The characters of a text: UTF-8 where it is valid, any other byte read
// as the character of that code.
function mxp_code_points($text) {
  $points = array();
  $length = strlen($text);
  for ($at = 0; $at < $length;) {
    $byte = ord($text[$at]);
    $need = $byte >= 0xF0 && $byte <= 0xF4 ? 3 : ($byte >= 0xE0 && $byte <= 0xEF ? 2 : ($byte >= 0xC2 && $byte <= 0xDF ? 1 : 0));
    $point = $need == 3 ? $byte & 0x07 : ($need == 2 ? $byte & 0x0F : $byte & 0x1F);
    $ok = $need > 0 && $at + $need < $length;
    for ($k = 1; $ok && $k <= $need; $k++) {
      $next = ord($text[$at + $k]);
      if (($next & 0xC0) != 0x80) {
        $ok = false;
      } else {
        $point = ($point << 6) | ($next & 0x3F);
      }
    }
    if ($ok && (($need == 2 && $point < 0x800) || ($need == 3 && ($point < 0x10000 || $point > 0x10FFFF)) || ($point >= 0xD800 && $point <= 0xDFFF))) {
      $ok = false;
    }
    if ($ok) {
      $points[] = $point;
      $at += $need + 1;
    } else {
      $points[] = $byte;
      $at += 1;
    }
  }
  return $points;
}

// The cart text as the inside of a JavaScript string in a script element:
// everything but letters, digits and a few plain signs as \u escapes, so no
// byte of it can end the string or the element.
function mxp_js_string($text) {
  $out = '';
  foreach (mxp_code_points($text) as $point) {
    if (($point >= 48 && $point <= 57) || ($point >= 65 && $point <= 90) || ($point >= 97 && $point <= 122) || ($point < 128 && strpos(' ^~.,:;_-', chr($point)) !== false)) {
      $out .= chr($point);
    } elseif ($point > 0xFFFF) {
      $out .= sprintf('\\u%04X\\u%04X', 0xD800 + (($point - 0x10000) >> 10), 0xDC00 + (($point - 0x10000) & 0x3FF));
    } else {
      $out .= sprintf('\\u%04X', $point);
    }
  }
  return $out;
}
?>

