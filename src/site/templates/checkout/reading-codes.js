 X2 = X2 * 1;
 X3 = EachCookie[3]   || "0" ; 
 X4 = EachCookie[4]   || "0" ; 
