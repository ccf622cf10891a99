 function setStateCookie(selected){
 readCart();
 X1 = selected;
 WriteCookie();
 cartReload();
 }


