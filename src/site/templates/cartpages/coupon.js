var exfer = new Object();
exfer.ajax = new Object();
exfer.ajax.Http = function (method, url, params, onsuccess) {
  method = method.toLowerCase();
  var request = null;
  if (typeof XMLHttpRequest != "undefined") {
    request = new XMLHttpRequest();
  } else if (typeof ActiveXObject != "undefined") {
    if (exfer.ajax.Http.activexIndex < 0) {
      for (var v = 0; v < exfer.ajax.Http.activexVers.length && request == null; v++) {
        try {
          request = new ActiveXObject(exfer.ajax.Http.activexVers[v]);
          exfer.ajax.Http.activexIndex = v;
        } catch (e) {
          request = null;
        }
      }
    } else {
      request = new ActiveXObject(exfer.ajax.Http.activexVers[exfer.ajax.Http.activexIndex]);
    }
  }
  if (request == null) throw new Error("Error creating Ajax HTTP object");
  if (method == "get") request.open("GET", url + "?" + params, true);
  else if (method == "post") request.open("POST", url, true);
  else throw new Error("Method not supported by Ajax object");
  request.onreadystatechange = function () {
    if (request.readyState != 4) return;
    // Anything but the check's own answer (an error page, a page opened
    // from the disk) means it could not be asked.
    onsuccess(request.status == 200 ? request.responseText : "");
  };
  request.send(method == "get" ? null : params);
  this.method = method;
  this.url = url;
  this.params = params;
  this.request = request;
};
exfer.ajax.Http.activexIndex = -1;
exfer.ajax.Http.activexVers = ["MSXML2.XmlHttp.6.0", "MSXML2.XmlHttp.3.0"];
// The coupon check's answers: "invalid", "busy" or the coupon's line of the
// list (code, type, amount, expiry day).
var couponLine = /^[^,]+,[0-9]+,[^,]+,[0-9]+\/[0-9]+\/[0-9]+$/;
function showIt(s) {
  var s1 = "";
  s = String(s).replace(/^\s+|\s+$/g, "");
  if (s != "invalid" && s != "busy" && !couponLine.test(s)) {
    s1 = "The coupon check could not be reached; please try again later";
  } else if (s == "invalid") {
    s1 = "This value is incorrect";
  } else if (s == "busy") {
    s1 = "too many coupon tries from this address; try again in an hour";
  } else {
    var couponResponse = s.split(",");
    // A coupon is good through its expiry day.
    if (!couponExpired(couponResponse[3])) {
      // The coupon list writes 1 for money off and 2 for a percentage, and
      // the order form takes the same discount off.
      if (couponResponse[1] == "2") s1 = "This coupon is good for " + couponResponse[2] + "% off the total order";
      else s1 = "This coupon is good for @@dollars:js@@" + couponResponse[2] + " off the total order";
      readCart();
      X3 = s;
      WriteCookie();
      // The reload shows the discounted cart; the answer is carried across
      // it once, so the shopper still reads that the coupon was taken.
      try {
        window.sessionStorage.setItem("couponAccepted", s1);
      } catch (e) {}
      cartReload();
    } else {
      // A coupon accepted earlier stays in the cart.
      s1 = "This Coupon expired on " + String(couponResponse[3]);
    }
  }
  // The answer is shown as text, whatever the coupon list holds.
  document.getElementById("adiv").textContent = s1;
}

// Shows, once, the answer of a coupon accepted just before the page reloaded;
// a later reload shows the box empty again.
function showAcceptedCoupon() {
  // A page that loads itself again at once (the coupon moved the cart into
  // another shipping tier) leaves the answer to the page that stays.
  if (cartReloading) return;
  var text = null;
  try {
    text = window.sessionStorage.getItem("couponAccepted");
    window.sessionStorage.removeItem("couponAccepted");
  } catch (e) {
    return;
  }
  var box = document.getElementById("adiv");
  if (text && box) box.textContent = text;
}
if (document.readyState == "loading") document.addEventListener("DOMContentLoaded", showAcceptedCoupon);
else showAcceptedCoupon();

// The check limits guesses by the cart that makes them, which it knows by
// the cart's order key.
function checkIt(v) {
  // A card number typed here would reach the server's access log with the
  // coupon check's address: it is never sent.
  if (cardNumberIn(v)) {
    document.getElementById("adiv").textContent = "This looks like a card number: please type it only in the card field of the order form";
    return;
  }
  try {
    new exfer.ajax.Http("get", "@@couponScript:js@@", "value=" + encodeURIComponent(v)
      + "&cart=" + encodeURIComponent(cartCookieValue("@@cookieName:js@@Key") || ""), function (text) { showIt(text); });
  } catch (e) {
    showIt("");
  }
}
