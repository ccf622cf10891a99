// The order's one-time key, made when the page builds the form: the order
// script places one order per key, however often the form is sent.
function orderKey() {
  var bytes = new Uint8Array(16);
  crypto.getRandomValues(bytes);
  var key = "";
  for (var i = 0; i < bytes.length; i++) key += (bytes[i] + 256).toString(16).slice(1);
  return key;
}
