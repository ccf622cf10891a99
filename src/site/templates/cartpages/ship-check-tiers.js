@@if oneTier@@if (ShipTotal ==@@cost0:jsnum@@)@@action:fragment@@
@@end@@@@if ground@@@@if overOne@@if (@@measure:fragment@@ <=@@bound0:jsnum@@ && ShipTotal ==@@cost0:jsnum@@)@@action:fragment@@
@@end@@@@if twoTiers@@if (@@measure:fragment@@ >@@bound0:jsnum@@ && ShipTotal==@@cost1:jsnum@@)@@action:fragment@@
@@end@@@@if overTwo@@if (@@measure:fragment@@ >@@bound0:jsnum@@&& @@measure:fragment@@<=@@bound1:jsnum@@ && ShipTotal==@@cost1:jsnum@@)@@action:fragment@@
@@end@@@@if threeTiers@@if (@@measure:fragment@@ > @@bound1:jsnum@@ && ShipTotal==@@cost2:jsnum@@)@@action:fragment@@
@@end@@@@if fourTiers@@if (@@measure:fragment@@ > @@bound1:jsnum@@&& @@measure:fragment@@<=@@bound2:jsnum@@ && ShipTotal==@@cost2:jsnum@@)@@action:fragment@@
if (@@measure:fragment@@>@@bound2:jsnum@@ && ShipTotal==@@cost3:jsnum@@)@@action:fragment@@
@@end@@@@end@@@@if secondDay@@@@if overOne@@if (@@measure:fragment@@ <=@@bound0:jsnum@@ && ShipTotal ==@@cost0:jsnum@@)@@action:fragment@@
@@end@@@@if twoTiers@@if (@@measure:fragment@@> @@bound0:jsnum@@ && ShipTotal==@@cost1:jsnum@@)@@action:fragment@@
@@end@@@@if overTwo@@if (@@measure:fragment@@> @@bound0:jsnum@@&& @@measure:fragment@@<=@@bound1:jsnum@@ && ShipTotal==@@cost1:jsnum@@)@@action:fragment@@
@@end@@@@if threeTiers@@if (@@measure:fragment@@>@@bound1:jsnum@@ && ShipTotal==@@cost2:jsnum@@)@@action:fragment@@
@@end@@@@if fourTiers@@if (@@measure:fragment@@>@@bound1:jsnum@@&& @@measure:fragment@@<=@@bound2:jsnum@@ && ShipTotal==@@cost2:jsnum@@)@@action:fragment@@
if (@@measure:fragment@@>@@bound2:jsnum@@ && ShipTotal==@@cost3:jsnum@@)@@action:fragment@@
@@end@@@@end@@@@if overnight@@@@if overOne@@if (@@measure:fragment@@<=@@bound0:jsnum@@ && ShipTotal ==@@cost0:jsnum@@)@@action:fragment@@
@@end@@@@if twoTiers@@if (@@measure:fragment@@> @@bound0:jsnum@@ && ShipTotal==@@cost1:jsnum@@)@@action:fragment@@
@@end@@@@if overTwo@@if (@@measure:fragment@@> @@bound0:jsnum@@&& @@measure:fragment@@<=@@bound1:jsnum@@ && ShipTotal==@@cost1:jsnum@@)@@action:fragment@@
@@end@@@@if threeTiers@@if (@@measure:fragment@@> @@bound1:jsnum@@ && ShipTotal==@@cost2:jsnum@@)@@action:fragment@@
@@end@@@@if fourTiers@@if (@@measure:fragment@@> @@bound1:jsnum@@&& @@measure:fragment@@<=@@bound2:jsnum@@ && ShipTotal==@@cost2:jsnum@@)@@action:fragment@@
if (@@measure:fragment@@> @@bound2:jsnum@@ && ShipTotal==@@cost3:jsnum@@)@@action:fragment@@
@@end@@@@end@@@@if pickUp@@@@if overOne@@if (@@measure:fragment@@ <=@@bound0:jsnum@@ && ShipTotal ==@@cost0:jsnum@@)@@action:fragment@@
@@end@@@@if twoTiers@@if (@@measure:fragment@@>@@bound0:jsnum@@ && ShipTotal==@@cost1:jsnum@@)@@action:fragment@@
@@end@@@@if overTwo@@if (@@measure:fragment@@>@@bound0:jsnum@@&& @@measure:fragment@@<=@@bound1:jsnum@@ && ShipTotal==@@cost1:jsnum@@)@@action:fragment@@
@@end@@@@if threeTiers@@if (@@measure:fragment@@>@@bound1:jsnum@@ && ShipTotal==@@cost2:jsnum@@)@@action:fragment@@
@@end@@@@if fourTiers@@if (@@measure:fragment@@>@@bound1:jsnum@@&& @@measure:fragment@@<=@@bound2:jsnum@@ && ShipTotal==@@cost2:jsnum@@)@@action:fragment@@
if (@@measure:fragment@@>@@bound2:jsnum@@ && ShipTotal==@@cost3:jsnum@@)@@action:fragment@@
@@end@@@@end@@