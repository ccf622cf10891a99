<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0 Transitional//EN" "http://www.w3.org/TR/REC-html40/loose.dtd"><html lang="en"><head><title>Candle Shop</title><META  HTTP-EQUIV="content-type" CONTENT="text/html; charset=utf-8"><LINK href="../../MXPDefault.css" type="text/css" rel="stylesheet"> <script language="JavaScript" type="text/javascript"><!-- var NewMxc2 = document.cookie; var ShipTotal=4.50; var Total=0; var SaleTotal=0; var X1 ="";var X2 =0;var X3 ="0";var X4 ="0";var today = new Date(); var expiry = new Date(today.getTime() + 7 * 24 * 60 * 60 * 1000); var Xname = new Array(); var sdesc = new Array(); var cost = new Array(); var ship = new Array(); var quant = new Array(); var comments = new Array(); var f = document.form; var value; var found = 0; var whattowritepp = "";var CookieAll;var TotalQuant=0;var TotalProducts=0;var SubTotals;var DiscountAmt= 0;function getallCookie() {  // Only cookies named exactly like the cart or one of its chunks count, so  // other cookies of the site never mix into the cart.  var name = "NewMxc2";  var pieces = document.cookie.split(";");  var value = "";  var i, j, piece;  for (i = 0; i < pieces.length; i++) {    piece = pieces[i].replace(/^\s+/, "");    if (piece.indexOf(name + "=") == 0) value += unescape(piece.split("=")[1]);  }  for (j = 0; j < pieces.length; j++) {    for (i = 0; i < pieces.length; i++) {      piece = pieces[i].replace(/^\s+/, "");      if (piece.indexOf(name + j + "=") == 0) {        value += unescape(piece.split("=")[1]);        break;      }    }  }  return unescape(value);}// The cart's order key lives in a cookie beside the cart, under its name// and path and with its lifetime: every order form of this cart, in any// tab, posts the same key, so the server places the cart once however// often it is sent. A cart whose lines change is another order and gets a// new key.function cartCookieValue(name) {  var pieces = document.cookie.split(";");  for (var i = 0; i < pieces.length; i++) {    var piece = pieces[i].replace(/^\s+/, "");    if (piece.indexOf(name + "=") == 0) return piece.substring(name.length + 1);  }  return null;}// A line's fields as every page reads them back (an empty field reads 0),// so that one line gives one text whichever page wrote it last.function cartLineText(fields) {  var text = "";  for (var i = 0; i < fields.length; i++) text += (fields[i] || 0) + "^~^";  return text;}// The lines the cookie holds at this moment, each as cartLineText gives it.function cartLinesNow() {  var each = getallCookie().split("^~^");  var text = "";  for (var i = 5; i < each.length - 1; i += 6) text += cartLineText(each.slice(i, i + 6));  return text;}// The keys of the carts this one grew from, as the order form posts them.function cartKeysWas() {  return (cartCookieValue("NewMxc2KeyWas") || "").split(".").filter(function (k) { return /^[0-9a-f]{32}$/.test(k); }).join(".");}// The key of the order whose thank-you page emptied the cart last.function cartPlaced() {  return cartCookieValue("NewMxc2Placed");}// The cart this page shows: as it read it, or as it last wrote it.var cartShown = null;// The page loads itself again to show a changed cart. Script that still// runs in the old document meanwhile can tell; and the page is fetched as// a fresh visit (never posted again, its fields never restored by the// browser).var cartReloading = false;function cartReload() {  cartReloading = true;  window.location.replace(window.location.href.split("#")[0]);}// A page shown again from the back/forward cache shows the cart as it was// when the shopper left it; `show` shows it as it is now. `always` shows it// again even when the cart did not change (a page whose controls the// shopper may have set without adding).function cartOnShow(show, always) {  // A host without page events (the script run outside a browser) shows  // nothing again.  if (typeof window == "undefined" || !window.addEventListener) return;  var left = null;  window.addEventListener("pagehide", function () { left = getallCookie(); });  window.addEventListener("pageshow", function (event) {    if (event.persisted && (always || getallCookie() != left)) show();  });}// The cart's key: a new one when `renew` asks for it or the cart has none.// A new key is stored at once; `store` stores a kept one again, so that the// cart writer gives the key the lifetime it gives the cart. The keys of the// carts this one grew from (the last few) are kept beside it: the order// form posts them, so the server charges no line an order of one of them// holds, and the thank-you page of such an order, placed while this cart// changed in another window, takes that order's lines out of it. A cart// left empty (`emptied`) grew from nothing any more.function cartKey(renew, store, emptied) {  var name = "NewMxc2Key";  var key = cartCookieValue(name);  var isKey = function (k) { return /^[0-9a-f]{32}$/.test(k || ""); };  var was = cartCookieValue(name + "Was") || "";  if (renew || !isKey(key)) {    was = isKey(key) && !emptied ? (was + "." + key).split(".").filter(isKey).slice(-4).join(".") : "";    var bytes = new Uint8Array(16);    crypto.getRandomValues(bytes);    key = "";    for (var i = 0; i < bytes.length; i++) key += (bytes[i] + 256).toString(16).slice(1);    store = true;  }  if (store) {    document.cookie = name + "=" + key + "; expires=" + expiry.toGMTString() + ";path=/;";    document.cookie = name + "Was=" + was + "; expires=" + (was == "" ? "Thu, 01 Jan 1970 00:00:00 GMT" : expiry.toGMTString()) + ";path=/;";  }  return key;}// The cart as the cookie holds it at this moment, into the page's lists:// another page or tab may have changed it since this page last read it.function cartRead() {CookieAll = getallCookie();var EachCookie = CookieAll.split("^~^");var j = 0;ShipTotal = EachCookie[0];if (ShipTotal == null || ShipTotal == "") ShipTotal = 4.50;ShipTotal = ShipTotal * 1;X1 = EachCookie[1];if (X1 == null || X1 == "") X1 = "";X2 = EachCookie[2];if (X2 == null || X2 == "") X2 = 0;X2 = X2 * 1;X3 = EachCookie[3];if (X3 == null || X3 == "") X3 = "0";X4 = EachCookie[4];if (X4 == null || X4 == "") X4 = "0";Xname.length = 0; sdesc.length = 0; cost.length = 0; ship.length = 0; quant.length = 0; comments.length = 0;for (var i = 5; i < EachCookie.length - 1; i += 6) {Xname[j] = EachCookie[i] || 0;sdesc[j] = EachCookie[i+1] || 0;cost[j] = EachCookie[i+2] || 0;ship[j] = EachCookie[i+3] || 0;quant[j] = EachCookie[i+4] || 0;comments[j] = EachCookie[i+5] || 0;j = j + 1;}}// A quantity the cart holds, chosen in the row's list; one the list does// not offer (typed on the cart page) is added to it, so the row shows it.function cartShowQuantity(list, quantity) {for (var o = 0; o < list.options.length; o++) {if (list.options[o].value == String(quantity)) { list.selectedIndex = o; return; }}var added = new Option(String(quantity), String(quantity));added.setAttribute("data-cart", "1");list.options[list.options.length] = added;list.selectedIndex = list.options.length - 1;}// The rows' controls as the page was written, whatever the browser// restored on a reload or the shopper chose without adding it.function cartResetControls(f) {for (var e = 0; e < f.elements.length; e++) {var field = f.elements[e];if (!/^t?(Option|Comments)/.test(field.name || "")) continue;if (field.options) {for (var o = field.options.length - 1; o >= 0; o--) { if (field.options[o].getAttribute("data-cart")) field.remove(o); }field.selectedIndex = 0;for (o = 0; o < field.options.length; o++) { if (field.options[o].defaultSelected) field.selectedIndex = o; }} else if (field.type == "text") {field.value = field.defaultValue;}}}function initValues() {cartRead();var f = document.form;if (f) {cartResetControls(f);for (var e = 0; e < f.elements.length; e++) {if (f.elements[e].type == "text" && f.elements[e].name.indexOf("tOption") >= 0) f.elements[e].value = "$0.00";}}for (var i = 0; i < Xname.length; i++) {}Calculate();}// Shown again from the back/forward cache, the page shows the cart as it is.cartOnShow(initValues, true);function Calculate() {   ShipTotal = 4.50;   Total = 0;var f = document.form;var j = 0;for (var i = 0; i < Xname.length; i++) {if (Xname[i] == '2')  {f.tOption0A.value = "$" + round(document.form.Option0A[document.form.Option0A.selectedIndex].value  * 9.00);continue;}if (Xname[i] == '3')  {f.tOption1A.value = "$" + round(document.form.Option1A[document.form.Option1A.selectedIndex].value  * 9.00);continue;}}for (var i = 0; i < Xname.length; i++) {if(cost[i] > 0) {Total += quant[i] * cost[i];}}if (f && f.total) f.total.value = "$" + round(Total);return false; }function setCookie(PageName,PageDesc,PageQuant,PageCost,PageShip,PageComments) {  var f = document.form;  // The shopper's one change goes into the cart as it is now, not as this  // page last read it; the page's own button passes the line's text  // escaped, and the cart keeps it as every page reads it.  cartRead();  PageDesc = unescape(PageDesc);  PageQuant = cartQuantity(PageQuant);  found = 0;  for (var i = 0; i < Xname.length; i++) {  if (Xname[i] == PageName) {        if (PageName==2){ quant[i]=PageQuant ; found=1;break;}else         if (PageName==3){ quant[i]=PageQuant ; found=1;break;}else { found=1;break;}}}  if (found == 0){ var n = Xname.length; Xname[n] = PageName; sdesc[n] = PageDesc; quant[n] = PageQuant; cost[n] = PageCost; ship[n] = PageShip; comments[n] = PageComments;}  Calculate();var value = "";    if (escape(ShipTotal) == "") value += 4.50;    else value += escape(ShipTotal);    value += "^~^"    if (escape(X1) == "") value += escape("");    else value += escape(X1);    value += "^~^"    if (escape(X2) == "") value += "0"; else value += escape(X2);    value += "^~^"    if (escape(X3) == "") value += "0";    else value += escape(X3);    value += "^~^"    if (escape(X4) == "") value += "0";    else value += escape(X4);    value += "^~^"    var header = value;    var lines = new Array();    var plain = "";    for (var k = 0; k < Xname.length; k++) {      // A deleted or zeroed line leaves the cart.      if (!(quant[k] > 0)) { lines[k] = ""; continue; }      lines[k] = escape(Xname[k]) + "^~^" + escape(sdesc[k]) + "^~^" + escape(cost[k]) + "^~^" + escape(ship[k]) + "^~^" + escape(quant[k]) + "^~^";      lines[k] += escape(comments[k]) + "^~^";      plain += cartLineText([Xname[k], sdesc[k], cost[k], ship[k], quant[k], comments[k]]);      value += lines[k];    }    // Whole lines per chunk, and a chunk closes before its name and value    // together pass the limit: a browser drops a larger cookie silently, and    // with chunk 0 the whole cart. The escaped text is plain ASCII, so its    // length counts bytes. More chunks would make the Cookie header too    // large for common web servers, so a cart that needs them is not stored.    var name = "NewMxc2";    var chunkName = function (c) { return name + (c == 0 ? "" : c); };    var kk = 3800;    var chunks = new Array();    var chunk = header;    for (var p = 0; p < lines.length; p++) {      if (chunkName(chunks.length).length + chunk.length + lines[p].length > kk && chunk != (chunks.length == 0 ? header : "")) {        chunks[chunks.length] = chunk;        chunk = "";      }      chunk += lines[p];    }    chunks[chunks.length] = chunk;    var written = chunks.length <= 2;    for (var c = 0; c < chunks.length; c++) {      if (chunkName(c).length + chunks[c].length > kk) written = false;    }    if (!written) {      alert("Please checkout now, your cart is full");    } else {      // The key changes with the lines the cart holds, not with their      // spelling or the cart's shipping, region or coupon.      var linesBefore = cartLinesNow();      for (var c = 0; c < chunks.length; c++) {        document.cookie = chunkName(c) + "=" + chunks[c] + "; expires=" + expiry.toGMTString() + ";path=/;";      }      cartKey(plain != linesBefore, true, plain == "");      // Chunks of an earlier, longer cart would come back as lines.      var expireFrom = chunks.length;      for (var e = expireFrom; e <= 20; e++) {        if (("; " + document.cookie + ";").indexOf("; NewMxc2" + (e == 0 ? "" : e) + "=") >= 0) {          document.cookie = "NewMxc2" + (e == 0 ? "" : e) + "=; expires=Thu, 01 Jan 1970 00:00:00 GMT;path=/;";        }      }      // What the cart holds now, its stale chunks gone, is what an order      // form shown from it must still find when it is sent.      cartShown = getallCookie();    }  if (!written && found == 0) { Xname.length = n; sdesc.length = n; quant.length = n; cost.length = n; ship.length = n; if (comments.length > n) comments.length = n; Calculate(); }}function round(number) {number = Math.round(number*Math.pow(10,2))/Math.pow(10,2);// Two decimals, and never in exponent form, however large.if (Math.abs(number) < 1e21) return number.toFixed(2);return number.toLocaleString("en-US", {useGrouping: false, minimumFractionDigits: 2, maximumFractionDigits: 2});}// A typed quantity as the cart keeps it, as text like a quantity read from// the cookie: a whole number from 0 (no line) to 9999; a fraction is cut,// anything else counts as none.function cartQuantity(typed) {var text = String(typed).replace(/^\s+|\s+$/g, "");var number = /^[0-9]+$/.test(text) ? parseInt(text, 10) : Math.floor(Number(text));if (!(number > 0)) return "0";return String(number > 9999 ? 9999 : number);}function OpenIn(NewLocation) {document.location = NewLocation;return false;} //--></script><noscript>This site requires JavaScript and cookies to be turned on in your web browser</noscript></head><body   class="BodyNoJS" bgcolor="#4D839A" text="#000000" link="#005478" vlink="#CFDFE6" Alink="#CFDFE6"><div align="center"><p><SCRIPT  language="JavaScript"  SRC="../includes/above.js"></SCRIPT></p></div><br><?php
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
$desc = mxh(posted_text('desc', $_GET)); $img = mxh(posted_text('img', $_GET)); ?>
<table align="center">
<tr align="center">
<td align="center">
<?php echo $desc; ?>
</td>
</tr>
</table>
<p align="center">This shop cannot send e-mail: its sender address is not set.</p>
 <form action="SentMe.php" method="POST">Want to tell a friend about the below product? It's easy. Just enter the information requested below, click the "E-mail a Friend" button, and your message is on its way.<P><TABLE width="100%" border="0" cellspacing="8" cellpadding="0">
<TR>
<TD align="right" width="40%" height="30">
<b>Name of recipient:</b>
</TD>
<TD align="left">
<input type="text" name="rname" size="20" maxlength="40" value=""><br>
<input type="hidden" name="itemImg" value="<?php echo $img; ?>">
<input type="hidden" name="itemDesc" value="<?php echo $desc; ?>">
<?php if (posted_text('HTTP_REFERER', $_SERVER) !== '') { ?>
<input type="hidden" name="itemName" value="<?php echo mxh(posted_text('HTTP_REFERER', $_SERVER)); ?>">
<?php } else { ?>
<input type="hidden" name="itemName" value="">
<script language="JavaScript">document.forms[0].itemName.value = document.referrer;</script>
<?php } ?>
</TD> </TR>
<TR>
<TD align="right">
<b>*E-mail of recipient:</b><br>
</TD>
<TD align="left" width="66%" valign="top">
<input type="text" name="remail" size="20" maxlength="40" value=""><br>
</TD> </TR>
<TR>
<TD align="right">
<b>Your name:</b><br>
</TD>
<TD align="left" width="66%" valign="top">
<input type="text" name="sname" size="20" maxlength="40" value=""><br>
</TD> </TR>
<TR valign="top">
<TD align="right" width="40%" height="30">
<b>Your e-mail address:</b><br>
</TD>
<TD align="left" width="66%" valign="top">
<input type="text" name="semail" size="20" maxlength="40" value=""><br>
</TD> </TR>
<TR valign="top">
<TD align="right" width="40%" height="30">
<b>Add a personal message:</b><br>
</TD>
<TD align="left" width="66%" valign="top">
<textarea name="optmsg" cols="30" rows="7" wrap="virtual">Add a personal message:</textarea>
<br>
<input type="submit" value="Email a Friend">
</FORM>
</table> 
</td>
</tr>
<tr>
<td align="center">
<?php if ($img !== '') { ?><img src="../images/<?php echo $img; ?>" alt="<?php echo $desc; ?>"><?php } ?>
</td>
</tr>
</table> 
<div align="center">   <p><SCRIPT  language="JavaScript"  SRC="../includes/below.js"></SCRIPT></p><br>  <table  class="LogoTable" border= "1" width="250" align="center">  <tr><td><a href="https://merxly.example.com/"><img src="../wcreated.jpg" width="250" height="75" border="0" alt="Candle Shop"></a></td></tr> </table>   <p>&nbsp;</p></div></body></html>