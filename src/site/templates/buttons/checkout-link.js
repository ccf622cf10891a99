document.write('<a href=\"@@address:js@@\"><img alt=\"@@caption:js@@\" src=\"@@source:js@@\" border=\"0\" ></a>')
