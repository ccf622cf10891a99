// What the shopper or the cart brought, shown as text: every character
// that markup reads is written as a character reference.
function MxpText(value) {
  return String(value).replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;").replace(/"/g, "&quot;").replace(/'/g, "&#39;");
}
// A cart line's description: text, except the product's thumbnail that the
// order pages put first, rebuilt from its checked relative path.
function MxpDescription(value) {
  var text = String(value);
  var thumb = /^<img src="((?:\.\.\/)*[A-Za-z0-9_\-][A-Za-z0-9_.\-]*(?:\/[A-Za-z0-9_\-][A-Za-z0-9_.\-]*)*)"><br>/.exec(text);
  if (thumb && !/(^|\/)\.\.?($|\/)/.test(thumb[1].replace(/^(\.\.\/)*/, ""))) {
    return "<img src=\"" + thumb[1] + "\"><br>" + MxpText(text.substring(thumb[0].length));
  }
  return MxpText(text);
}
