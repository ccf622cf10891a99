   function WriteCookie(){ 
var value = "";
@@write:fragment@@   }
