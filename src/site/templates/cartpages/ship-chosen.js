  function ShipChosen(){
@@entries:fragment@@    return -1; }
  function ShipCost(selected){
@@costs:fragment@@  }
