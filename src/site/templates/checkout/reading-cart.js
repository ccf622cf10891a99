  ShipTotal = @@shipping:jsnum@@ ; 
  if (CookieAll == null) { 
  } else {          
  var EachCookie = CookieAll.split("^~^"); 
 ShipTotal = EachCookie[0]   || @@shipping:jsnum@@;  
 ShipTotal = ShipTotal * 1;
 X1 = EachCookie[1]   || "@@taxRegion:js@@" ; 
