   whattowrite += "<a href=\"@@page:fragment@@\" onClick=\"setCookie2('"+Xname[i]+"',document.form77.t"+ j +".value);\" >";
   whattowrite += "<img   src=\"@@source:js@@\" border=\"0\" alt=\"@@caption:js@@\" ></a>";
