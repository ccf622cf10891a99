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
