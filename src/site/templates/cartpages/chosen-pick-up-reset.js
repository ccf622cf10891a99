  else if (ShipTotal == 999 || ShipTotal == 0) { ShipTotal = -1; }
