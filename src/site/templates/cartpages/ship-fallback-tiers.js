if (shipfound==0){
@@if oneTier@@     if (true){ShipTotal =@@cost0:jsnum@@ @@if select@@;shipfound=1;@@end@@}
@@end@@@@if overOne@@     if (@@measure:fragment@@ <= @@bound0:jsnum@@){ShipTotal =@@cost0:jsnum@@ @@if select@@;shipfound=1;@@end@@}
@@end@@@@if twoTiers@@     if (@@measure:fragment@@ > @@bound0:jsnum@@){ShipTotal =@@cost1:jsnum@@ @@if select@@;shipfound=1;@@end@@}
@@end@@@@if overTwo@@     if (@@measure:fragment@@ <= @@bound1:jsnum@@&& @@measure:fragment@@ >@@bound0:jsnum@@){ShipTotal =@@cost1:jsnum@@ @@if select@@;shipfound=1;@@end@@}
@@end@@@@if threeTiers@@     if (@@measure:fragment@@ > @@bound1:jsnum@@){ShipTotal =@@cost2:jsnum@@ @@if select@@;shipfound=1;@@end@@}
@@end@@@@if fourTiers@@     if (@@measure:fragment@@ <= @@bound2:jsnum@@&& @@measure:fragment@@ >@@bound1:jsnum@@){ShipTotal =@@cost2:jsnum@@ @@if select@@;shipfound=1;@@end@@}
     if (@@measure:fragment@@ > @@bound2:jsnum@@){ShipTotal =@@cost3:jsnum@@ @@if select@@;shipfound=1;@@end@@}
@@end@@     X4 = "@@method:js@@"; ShipStore();}
