   whattowrite += "<input onClick=\"deleteItem('"+Xname[i]
   whattowrite += "');\" type=button value=\"@@caption:js@@\">"

