  ShipTotal = @@pickUp:jsnum@@; 
