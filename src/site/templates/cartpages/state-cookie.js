 function setStateCookie(selected){
 X1 = selected;
 WriteCookie();
 window.location.reload();
 }


