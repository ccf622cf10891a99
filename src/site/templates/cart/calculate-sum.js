}
for (var i = 0; i < Xname.length; i++) {
if(cost[i] > 0) {Total += quant[i] * cost[i];}
