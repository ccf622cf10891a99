   whattowrite += "<input onClick=\"setCookie2('"+Xname[i]+"',document.form77.t"+ j +".value);\"";
   whattowrite += " type=button value=\"@@caption:js@@\">";

