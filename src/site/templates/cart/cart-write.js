    if (escape(ShipTotal) == "") value += @@defaultShipping:jsnum@@;
    else value += escape(ShipTotal);
    value += "^~^"
    if (escape(X1) == "") value += escape("@@taxRegion:js@@");
    else value += escape(X1);
    value += "^~^"
@@fee:fragment@@    value += "^~^"
    if (escape(X3) == "") value += "0";
    else value += escape(X3);
    value += "^~^"
    if (escape(X4) == "") value += "0";
    else value += escape(X4);
    value += "^~^"
    var header = value;
    var lines = new Array();
    var plain = "";
    for (var k = 0; k < Xname.length; k++) {
      // A deleted or zeroed line leaves the cart.
      if (!(quant[k] > 0)) { lines[k] = ""; continue; }
      lines[k] = escape(Xname[k]) + "^~^" + escape(sdesc[k]) + "^~^" + escape(cost[k]) + "^~^" + escape(ship[k]) + "^~^" + escape(quant[k]) + "^~^";
@@comments:fragment@@      plain += cartLineText([Xname[k], sdesc[k], cost[k], ship[k], quant[k]@@if comments@@, comments[k]@@end@@]);
      value += lines[k];
    }
    // Whole lines per chunk, and a chunk closes before its name and value
    // together pass the limit: a browser drops a larger cookie silently, and
    // with chunk 0 the whole cart. The escaped text is plain ASCII, so its
    // length counts bytes. More chunks would make the Cookie header too
    // large for common web servers, so a cart that needs them is not stored.
    var name = "@@cookieName:js@@";
    var chunkName = function (c) { return name + (c == 0 ? "" : c); };
    var kk = @@chunkLimit:jsnum@@;
    var chunks = new Array();
    var chunk = header;
    for (var p = 0; p < lines.length; p++) {
      if (chunkName(chunks.length).length + chunk.length + lines[p].length > kk && chunk != (chunks.length == 0 ? header : "")) {
        chunks[chunks.length] = chunk;
        chunk = "";
      }
      chunk += lines[p];
    }
    chunks[chunks.length] = chunk;
    var written = chunks.length <= @@chunkCount:jsnum@@;
    for (var c = 0; c < chunks.length; c++) {
      if (chunkName(c).length + chunks[c].length > kk) written = false;
    }
    if (!written) {
      alert("Please checkout now, your cart is full");
    } else {
      // The key changes with the lines the cart holds, not with their
      // spelling or the cart's shipping, region or coupon.
      var linesBefore = cartLinesNow();
      for (var c = 0; c < chunks.length; c++) {
        document.cookie = chunkName(c) + "=" + chunks[c] + "; expires=" + expiry.toGMTString() + ";path=@@cookiePath:js@@;";
      }
      // A cart the browser did not keep is not written: the page says why.
      if (getallCookie() == "") {
        written = false;
        cartNeedsCookies();
      }
      cartKey(plain != linesBefore, true, plain == "");
      // Chunks of an earlier, longer cart would come back as lines.
      var expireFrom = chunks.length;
@@expire:fragment@@      // What the cart holds now, its stale chunks gone, is what an order
      // form shown from it must still find when it is sent.
      cartShown = getallCookie();
    }
