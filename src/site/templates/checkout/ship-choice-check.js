TotalProducts = TotalQuant; SubTotals = Total; ShipStoreHeld = true; SetShip2();
if (ShipChosen() < 0 && TotalQuant > 0) { window.location.replace("checkout@@suffix:js@@"); }
