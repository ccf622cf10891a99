  if (selected==@@index:jsnum@@){
@@if oneTier@@     if (true){ShipTotal =@@cost0:jsnum@@ ;}
@@end@@@@if overOne@@     if (@@measure:fragment@@ <= @@bound0:jsnum@@){ShipTotal =@@cost0:jsnum@@ ;}
@@end@@@@if twoTiers@@     if (@@measure:fragment@@ > @@bound0:jsnum@@){ShipTotal =@@cost1:jsnum@@ ;}
@@end@@@@if overTwo@@     if (@@measure:fragment@@ >@@bound0:jsnum@@ && @@measure:fragment@@ <=@@if notGround@@ @@end@@@@bound1:jsnum@@){ShipTotal =@@cost1:jsnum@@ ;}
@@end@@@@if threeTiers@@     if (@@measure:fragment@@ > @@bound1:jsnum@@){ShipTotal =@@cost2:jsnum@@ ;}
@@end@@@@if fourTiers@@     if (@@measure:fragment@@ >@@bound1:jsnum@@&& @@measure:fragment@@ <= @@bound2:jsnum@@){ShipTotal =@@cost2:jsnum@@ ;}
     if (@@measure:fragment@@ > @@bound2:jsnum@@){ShipTotal =@@cost3:jsnum@@ ;}
@@end@@ } 
