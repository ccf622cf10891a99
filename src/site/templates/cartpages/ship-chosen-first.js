  var chosen = ShipChosen();
  if (chosen >= 0) { var shipWas = ShipTotal; ShipCost(chosen); shipfound = 1;@@select:fragment@@ if (ShipTotal != shipWas) ShipStore(); }
@@pickUpReset:fragment@@  if (chosen < 0) {
@@checks:fragment@@  }
