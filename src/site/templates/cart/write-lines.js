    value += "^~^"
    if (escape(X3) == "") value += "0";
    else value += escape(X3);
    value += "^~^"
    if (escape(X4) == "") value += "0";
    else value += escape(X4);
    value += "^~^"
    var header = value;
    var lines = new Array();
    for (var k = 0; k < Xname.length; k++) {
      // A deleted or zeroed line leaves the cart.
      if (!(quant[k] > 0)) { lines[k] = ""; continue; }
      lines[k] = escape(Xname[k]) + "^~^" + escape(sdesc[k]) + "^~^" + escape(cost[k]) + "^~^" + escape(ship[k]) + "^~^" + escape(quant[k]) + "^~^";
