function readCart() { 
  var EachCookie = getallCookie().split("^~^"); 
  ShipTotal = EachCookie[0] || @@shipping:jsnum@@;
  ShipTotal = ShipTotal * 1;
  X1 = EachCookie[1] || "@@region:js@@";
@@fee:fragment@@  X3 = EachCookie[3] || "0";
  X4 = EachCookie[4] || "0";
  Xname.length = 0; sdesc.length = 0; cost.length = 0; ship.length = 0; quant.length = 0; comments.length = 0;
  var j = 0;
  for (var i = 5; i < EachCookie.length - 1; i += @@fields:jsnum@@) {
   Xname[j] = EachCookie[i] || 0;
   sdesc[j] = EachCookie[i+1] || 0;
   cost[j] = EachCookie[i+2] || 0;
   ship[j] = EachCookie[i+3] || 0;
   quant[j] = EachCookie[i+4] || 0;
@@if comment@@   comments[j] = EachCookie[i+5] || 0;
@@end@@   j++; }
}
