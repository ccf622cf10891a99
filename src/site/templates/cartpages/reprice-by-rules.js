  ShipTotal = -1; X4 = "0"; ShipStoreHeld = true;
SetShip2();
  if (ShipTotal == -1) { ShipTotal = @@pickUp:jsnum@@; }
