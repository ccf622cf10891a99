  if (selected==@@index:jsnum@@){ShipTotal = 999 ;}
