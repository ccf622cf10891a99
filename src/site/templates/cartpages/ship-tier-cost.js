     if (@@condition:fragment@@){ShipTotal =@@cost:jsnum@@ @@found:fragment@@}
