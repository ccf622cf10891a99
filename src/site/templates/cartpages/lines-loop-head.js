  var j=0; 
  var k2=0; 
  var i; 
TotalQuant = 0; 
  for (i = 0; i < Xname.length; i++) { 
   if (quant[i] >0){ 
   TotalQuant += quant[i]*1;
   j = i+1;
   indTotal = cost[i]*quant[i]; 
