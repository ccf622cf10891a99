  if (UsingPayPal == 1) {return true;}
