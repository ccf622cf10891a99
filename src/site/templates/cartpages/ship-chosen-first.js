  var chosen = ShipChosen();
  if (chosen >= 0) { var shipWas = ShipTotal; ShipCost(chosen); shipfound = 1;@@select:fragment@@ if (ShipTotal != shipWas) ShipStore(); }
@@pickUpReset:fragment@@  if (chosen < 0) {
@@checks:fragment@@@@if pickUpOnly@@if (shipfound==0){ShipTotal = 999; shipfound=1;@@if selecting@@ document.form77.Ship_cost.options.selectedIndex=@@pickUpIndex:jsnum@@;@@end@@ X4 = "@@pickUp:js@@"; ShipStore();}
@@end@@@@if heldStore@@   if (!ShipStoreHeld) WriteCookie();
@@end@@  }
