    if (escape(ShipTotal) == "") value += @@defaultShipping:jsnum@@;
    else value += escape(ShipTotal);
    value += "^~^"
    if (escape(X1) == "") value += escape("@@taxRegion:js@@");
    else value += escape(X1);
    value += "^~^"
