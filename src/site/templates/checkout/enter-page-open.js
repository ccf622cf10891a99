  function EnterPage(PageNum){
    if (PageNum == "1") {UsingPayPal = 0;}
    if (VerifySubmit() == false) {return false;}
    if (PageNum == "1"){
    document.form77.action = "@@action:js@@";
