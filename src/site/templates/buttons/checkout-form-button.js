document.write('<INPUT type=button value=\"@@caption:js@@\" onClick=\'OpenIn(\"@@address:js@@\")\'>')
