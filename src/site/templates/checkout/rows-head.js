 var  whattowrite = ""; 
whattowritepp = ""; 
var k = 1;
TotalQuant = 0;
  for (i = 0; i < Xname.length; i++) { 
   if (quant[i] >0){ 
   indTotal = cost[i]*quant[i]; 
   TotalQuant += quant[i]*1; 
