<?php if ($GLOBALS['order_key_cart_emptied'] ?? false) { ?><script type="text/javascript"> 
var today = new Date(); 
 var value="";
 var expiry = new Date(today.getTime()-10 );
   document.cookie= "@@cookieName:js@@=value; expires=" + expiry.toGMTString()+";path=@@cookiePath:js@@;";
  window['@@cookieName:js@@'] = document.cookie;
</script> <?php } ?>
