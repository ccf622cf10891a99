function AddShip(selected) { 
  readCart();
@@addShip:fragment@@X4 = document.form77.Ship_cost.value;   WriteCookie();
  cartReload();}



  function SetShip(){
    var shipfound = 0;
@@regionOnLoad:fragment@@@@setShip:fragment@@  } 
  function SetShip2(){
    var shipfound = 0;
@@setShip2:fragment@@  } 
@@chosenHelpers:fragment@@  var ShipStoreHeld = false;
  function ShipStore(){ if (ShipStoreHeld) return; var was = getallCookie(); WriteCookie(); if (getallCookie() != was) cartReload(); }
