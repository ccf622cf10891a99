if (shipfound==0){ShipTotal =@@cost:jsnum@@;@@if select@@shipfound=1;@@end@@@@if notSelect@@ @@end@@X4 = "@@method:js@@"; ShipStore();}
