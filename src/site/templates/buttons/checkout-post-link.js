document.write('<a href=\"#\" onClick=\"document.form77.submit();\" ><img alt=\"@@caption:js@@\" src=\"@@source:js@@\" border=\"0\" ></a>')
