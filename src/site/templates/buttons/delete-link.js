   whattowrite += "<a href=\"@@page:fragment@@\" onClick=\"deleteItem('"+Xname[i]+"');\" >";
   whattowrite += "<img src=\"@@source:js@@\" border=\"0\" alt=\"@@caption:js@@\" ></a>";

