  var j=0; 
   for (var i = 5; i < EachCookie.length; i=i+@@step:jsnum@@){ 
   Xname[j]   = EachCookie[i]   || 0; 
   sdesc[j]   = EachCookie[i+1] || 0; 
   cost[j]   = EachCookie[i+2] || 0; 
   ship[j]   = EachCookie[i+3] || 0; 
   quant[j]  = EachCookie[i+4] || 0; 
