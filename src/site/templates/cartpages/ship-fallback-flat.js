if (shipfound==0){ShipTotal =@@cost:jsnum@@;@@found:fragment@@X4 = "@@method:js@@"; ShipStore();}
