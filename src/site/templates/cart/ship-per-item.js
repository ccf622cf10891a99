if(ship[i] > 0) {ShipTotal +=  quant[i] * ship[i];}
