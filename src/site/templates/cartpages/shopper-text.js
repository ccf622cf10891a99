// What the cart cookie holds is the shopper's own text: shown as text, and
// in attributes and script arguments unable to end them. The one markup let
// through is the thumbnail the order pages put before a description.
function cartAttr(v) {
  return String(v).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}
function cartHtml(v) {
  var text = String(v);
  var thumb = /^<img src="([A-Za-z0-9_.\/%-]+)"><br>/.exec(text);
  if (thumb && thumb[1].indexOf("//") < 0) {
    return "<img src=\"" + thumb[1] + "\"><br>" + cartAttr(text.substring(thumb[0].length));
  }
  return cartAttr(text);
}
function cartArg(v) {
  return String(v).replace(/[^A-Za-z0-9 _.,-]/g, function (c) { return "\\u" + ("000" + c.charCodeAt(0).toString(16)).slice(-4); });
}
