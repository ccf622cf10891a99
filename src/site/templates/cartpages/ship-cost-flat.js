  if (selected==@@index:jsnum@@){ShipTotal =@@cost:jsnum@@ ;}
