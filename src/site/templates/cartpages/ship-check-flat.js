  if (ShipTotal==@@cost:jsnum@@)@@action:fragment@@
