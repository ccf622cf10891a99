  PageQuant = cartQuantity(PageQuant);
  found = 0;
  for (var i = 0; i < Xname.length; i++) {
  if (Xname[i] == PageName) {
