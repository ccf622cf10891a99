function GetFromCart() { 
  CookieAll = getallCookie(); <?php if ($my_body !== null) { echo 'CookieAll = "', mxp_js_string($my_body), '";'; } ?>
