 X2 = EachCookie[2]   || 0 ; 
