document.write('<INPUT type=button value=\"@@caption:js@@\" onClick=\'document.form77.submit();\'>')
