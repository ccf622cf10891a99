// What the cart cookie holds is the shopper's own text: shown as text, and
// in attributes and script arguments unable to end them. The one markup let
// through is the thumbnail the order pages put before a description: their
// own prefix and a picture's file name, rebuilt from the two.
var cartThumbnailBase = "@@thumbnailBase:js@@";
function cartAttr(v) {
  return String(v).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}
function cartHtml(v) {
  var text = String(v);
  var start = "<img src=\"" + cartThumbnailBase;
  if (cartThumbnailBase !== "" && text.indexOf(start) === 0) {
    var thumb = /^(\d+)\/thumbnails\/([^\/\u0000-\u001f\u007f-\u009f]+?\.(?:jpg|jpeg|jpe))"><br>/i.exec(text.substring(start.length));
    if (thumb) {
      try {
        return "<img src=\"" + cartAttr(cartThumbnailBase + thumb[1] + "/thumbnails/" + encodeURIComponent(thumb[2])) + "\"><br>" + cartAttr(text.substring(start.length + thumb[0].length));
      } catch (e) {
        // A name that is no whole text (a lone surrogate) stays text.
      }
    }
  }
  return cartAttr(text);
}
function cartArg(v) {
  return String(v).replace(/[^A-Za-z0-9 _.,-]/g, function (c) { return "\\u" + ("000" + c.charCodeAt(0).toString(16)).slice(-4); });
}
