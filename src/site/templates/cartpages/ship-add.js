   ShipTotal += ship[i]*quant[i]; 
