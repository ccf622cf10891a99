function getallCookie() {
  // Only cookies named exactly like the cart or one of its chunks count, so
  // other cookies of the site never mix into the cart.
  var name = "@@cookieName:js@@";
  var pieces = document.cookie.split(";");
  var value = "";
  var i, j, piece;
  for (i = 0; i < pieces.length; i++) {
    piece = pieces[i].replace(/^\s+/, "");
    if (piece.indexOf(name + "=") == 0) value += unescape(piece.split("=")[1]);
  }
  for (j = 0; j < pieces.length; j++) {
    for (i = 0; i < pieces.length; i++) {
      piece = pieces[i].replace(/^\s+/, "");
      if (piece.indexOf(name + j + "=") == 0) {
        value += unescape(piece.split("=")[1]);
        break;
      }
    }
  }
  return unescape(value);
}

// The cart's order key lives in a cookie beside the cart, under its name
// and path and with its lifetime: every order form of this cart, in any
// tab, posts the same key, so the server places the cart once however
// often it is sent. A cart whose lines change is another order and gets a
// new key.
function cartCookieValue(name) {
  var pieces = document.cookie.split(";");
  for (var i = 0; i < pieces.length; i++) {
    var piece = pieces[i].replace(/^\s+/, "");
    if (piece.indexOf(name + "=") == 0) return piece.substring(name.length + 1);
  }
  return null;
}
// The stored cart's lines as the writer wrote them, the header left out.
function cartStoredLines() {
  var value = "";
  for (var c = 0; c <= 20; c++) {
    var chunk = cartCookieValue("@@cookieName:js@@" + (c == 0 ? "" : c));
    if (chunk === null) break;
    value += chunk;
  }
  return value.split("^~^").slice(5).join("^~^");
}
// The cart's key: a new one when `renew` asks for it or the cart has none.
// A new key is stored at once; `store` stores a kept one again, so that the
// cart writer gives the key the lifetime it gives the cart.
function cartKey(renew, store) {
  var name = "@@cookieName:js@@Key";
  var key = cartCookieValue(name);
  if (renew || !/^[0-9a-f]{32}$/.test(key || "")) {
    var bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    key = "";
    for (var i = 0; i < bytes.length; i++) key += (bytes[i] + 256).toString(16).slice(1);
    store = true;
  }
  if (store) document.cookie = name + "=" + key + "; expires=" + expiry.toGMTString() + ";path=@@cookiePath:js@@;";
  return key;
}
