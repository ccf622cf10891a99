    document.form77.submit();}
  if (PageNum == "2"){
    document.form77.action = "https://www.paypal.com/cgi-bin/webscr";
    document.form77.submit();}
  }
