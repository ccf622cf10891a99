   ShipTotal =0; 
