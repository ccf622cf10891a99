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
// A line's fields as every page reads them back (an empty field reads 0),
// so that one line gives one text whichever page wrote it last.
function cartLineText(fields) {
  var text = "";
  for (var i = 0; i < fields.length; i++) text += (fields[i] || 0) + "^~^";
  return text;
}
// The lines the cookie holds at this moment, each as cartLineText gives it.
function cartLinesNow() {
  var each = getallCookie().split("^~^");
  var text = "";
  for (var i = 5; i < each.length - 1; i += @@fieldsPerLine:jsnum@@) text += cartLineText(each.slice(i, i + @@fieldsPerLine:jsnum@@));
  return text;
}
// The keys this cart has sent whose orders the shop has not settled yet,
// as the order form posts them.
function cartKeysWas() {
  return (cartCookieValue("@@cookieName:js@@KeyWas") || "").split(".").filter(function (k) { return /^[0-9a-f]{32}$/.test(k); }).join(".");
}
// The order form sends the cart's key: it is kept among the keys sent,
// whatever the cart does meanwhile, until the shop has said what became of
// its order. `ask` is the shop's script that says it, beside the one the
// form posts to ("" where the form posts elsewhere).
function cartKeySent(key, ask) {
  var was = cartKeysWas();
  if (!/^[0-9a-f]{32}$/.test(key || "")) return;
  if (("." + was + ".").indexOf("." + key + ".") < 0) was = was == "" ? key : was + "." + key;
  document.cookie = "@@cookieName:js@@KeyWas=" + was + "; expires=" + expiry.toGMTString() + ";path=@@cookiePath:js@@;";
  if (ask != "") document.cookie = "@@cookieName:js@@KeyAsk=" + escape(ask) + "; expires=" + expiry.toGMTString() + ";path=@@cookiePath:js@@;";
}
// The address of the shop's script that says what became of the orders a
// form posting to `action` sends: beside it, where it is one of this
// shop's PHP or ASP scripts; "" otherwise.
function cartAskAddress(action) {
  try {
    var target = new URL(action, window.location.href);
    var kind = /\.(php|asp)$/.exec(target.pathname);
    if (target.origin != window.location.origin || !kind) return "";
    return target.pathname.replace(/[^\/]*$/, "") + "order-status." + kind[1];
  } catch (e) {
    return "";
  }
}
// A page that shows the cart while it holds keys it sent asks the shop,
// once, what became of those orders. The shop takes a placed order's lines
// out of the cart, forgets keys it holds no order of, and says what it
// did; the page then shows the cart as it is now, saying so.
var cartAsked = false;
function cartAskShop() {
  if (cartAsked || typeof window == "undefined" || !window.fetch || cartKeysWas() == "") return;
  var ask = cartCookieValue("@@cookieName:js@@KeyAsk");
  if (!ask) return;
  cartAsked = true;
  var before = getallCookie() + "|" + cartKeysWas();
  fetch(unescape(ask), { credentials: "same-origin", cache: "no-store" }).then(function (answer) {
    return answer.ok ? answer.json() : null;
  }).then(function (answer) {
    // Only a cart the answer changed is shown again.
    if (!answer || typeof answer.note != "string" || answer.note == "" || getallCookie() + "|" + cartKeysWas() == before) return;
    // The note is left for the next page only as this one goes: an answer
    // that came while this page was still being read would otherwise be
    // shown here, once this page's own body is ready, and be gone from the
    // page that replaces it.
    var showAgain = function () {
      try {
        window.sessionStorage.setItem("@@cookieName:js@@Settled", answer.note);
      } catch (e) {
        // A browser that keeps no page storage shows the cart without the note.
      }
      cartReload();
    };
    // Once the page has loaded: a load cut short leaves its pictures broken.
    if (document.readyState == "complete") showAgain();
    else window.addEventListener("load", showAgain);
  }).catch(function () {});
}
// What the shop said of an order it settled for this cart, shown once at
// the top of the page that loaded next.
function cartShowSettled() {
  // A browser that refuses the site its storage (as with its cookies)
  // refuses even the look at it.
  var storage = null;
  try {
    storage = typeof window == "undefined" ? null : window.sessionStorage;
  } catch (e) {
    return;
  }
  if (!storage) return;
  if (!document.body) {
    document.addEventListener("DOMContentLoaded", cartShowSettled);
    return;
  }
  var text = null;
  try {
    text = storage.getItem("@@cookieName:js@@Settled");
    storage.removeItem("@@cookieName:js@@Settled");
  } catch (e) {
    return;
  }
  if (!text || document.getElementById("CartOrderSettled")) return;
  var note = document.createElement("p");
  note.id = "CartOrderSettled";
  note.className = "CartOrderSettled";
  note.appendChild(document.createTextNode(text));
  document.body.insertBefore(note, document.body.firstChild);
}
if (typeof document != "undefined" && typeof window != "undefined" && document.cookie !== undefined) {
  cartShowSettled();
  cartAskShop();
}
// The key of the order whose thank-you page emptied the cart last.
function cartPlaced() {
  return cartCookieValue("@@cookieName:js@@Placed");
}
// The cart this page shows: as it read it, or as it last wrote it.
var cartShown = null;
// The page loads itself again to show a changed cart. Script that still
// runs in the old document meanwhile can tell; and the page is fetched as
// a fresh visit (never posted again, its fields never restored by the
// browser).
var cartReloading = false;
function cartReload() {
  cartReloading = true;
  window.location.replace(window.location.href.split("#")[0]);
}
// A page shown again from the back/forward cache shows the cart as it was
// when the shopper left it; `show` shows it as it is now. `always` shows it
// again even when the cart did not change (a page whose controls the
// shopper may have set without adding); such a page is shown again too
// when the browser loads it anew from its history, since it then gives the
// page's controls back what they showed when the shopper left. `shown`,
// where given, names the cart the page shows; otherwise the cart as it was
// when the page was left counts, which an answer that changed the cart
// before the page went (a thank-you page emptying it) already holds.
function cartOnShow(show, always, shown) {
  // A host without page events (the script run outside a browser) shows
  // nothing again.
  if (typeof window == "undefined" || !window.addEventListener) return;
  var left = null;
  window.addEventListener("pagehide", function () { left = getallCookie(); });
  window.addEventListener("pageshow", function (event) {
    if (event.persisted ? always || getallCookie() != (shown ? shown() : left) : always && cartFromHistory()) show();
  });
}
// Whether the browser loaded this page anew from its history (Back or
// Forward to a page it did not keep).
function cartFromHistory() {
  var entries = window.performance && performance.getEntriesByType ? performance.getEntriesByType("navigation") : [];
  return entries.length > 0 && entries[0].type == "back_forward";
}
// A browser that keeps no cookies for the shop keeps no cart: the page says
// so once, where the shopper sees it.
function cartNeedsCookies() {
  if (!document.body) {
    document.addEventListener("DOMContentLoaded", cartNeedsCookies);
    return;
  }
  if (document.getElementById("CartNeedsCookies")) return;
  var note = document.createElement("p");
  note.id = "CartNeedsCookies";
  note.className = "CartNeedsCookies";
  note.appendChild(document.createTextNode("This shop's cart needs cookies: please allow cookies for this site, then add the product again."));
  document.body.insertBefore(note, document.body.firstChild);
  if (note.scrollIntoView) note.scrollIntoView();
}
// When the cart's key was made, in seconds since 1970 written in base 36
// (a few bytes beside the cart): the order form posts it, so that a shop
// whose records began after it can tell a key it forgot from a new one.
// "" for a key made before carts kept the time.
function cartKeyMade() {
  var made = cartCookieValue("@@cookieName:js@@KeyMade") || "";
  return /^[0-9a-z]{1,8}$/.test(made) ? made : "";
}
// The cart's key: a new one when `renew` asks for it or the cart has none.
// A new key is stored at once; `store` stores a kept one again, so that the
// cart writer gives the key the lifetime it gives the cart. The keys the
// cart has sent stay beside it through every change, however many: the
// order form posts them, so the server charges no line an order of one of
// them holds, and the thank-you page of such an order, placed while this
// cart changed in another window, takes that order's lines out of it. A
// key never sent is no order and is not kept. A cart left empty
// (`emptied`) grew from nothing any more.
function cartKey(renew, store, emptied) {
  var name = "@@cookieName:js@@Key";
  var key = cartCookieValue(name);
  var isKey = function (k) { return /^[0-9a-f]{32}$/.test(k || ""); };
  var was = cartCookieValue(name + "Was") || "";
  var made = cartKeyMade();
  if (renew || !isKey(key)) {
    was = isKey(key) && !emptied ? was.split(".").filter(isKey).join(".") : "";
    var bytes = new Uint8Array(16);
    crypto.getRandomValues(bytes);
    key = "";
    for (var i = 0; i < bytes.length; i++) key += (bytes[i] + 256).toString(16).slice(1);
    made = Math.floor(new Date().getTime() / 1000).toString(36);
    store = true;
  }
  if (store) {
    document.cookie = name + "=" + key + "; expires=" + expiry.toGMTString() + ";path=@@cookiePath:js@@;";
    document.cookie = name + "Made=" + made + "; expires=" + expiry.toGMTString() + ";path=@@cookiePath:js@@;";
    document.cookie = name + "Was=" + was + "; expires=" + (was == "" ? "Thu, 01 Jan 1970 00:00:00 GMT" : expiry.toGMTString()) + ";path=@@cookiePath:js@@;";
    if (was == "") document.cookie = name + "Ask=; expires=Thu, 01 Jan 1970 00:00:00 GMT;path=@@cookiePath:js@@;";
  }
  return key;
}
