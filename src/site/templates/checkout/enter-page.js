  function EnterPage(PageNum){
    if (PageNum == "1") {UsingPayPal = 0;}
    if (VerifySubmit() == false) {return false;}
    if (PageNum == "1"){
    document.form77.action = "@@action:js@@";
@@emptyCart:fragment@@    document.form77.submit();}
  if (PageNum == "2"){
    document.form77.action = "https://www.paypal.com/cgi-bin/webscr";
    document.form77.submit();}
  }
