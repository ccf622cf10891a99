   ShipTotal = 0; 
