if (shipfound==0){
@@lines:fragment@@     X4 = "@@method:js@@"; ShipStore();}
