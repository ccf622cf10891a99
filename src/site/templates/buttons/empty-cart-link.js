 whattowrite += "<a href=\"@@page:fragment@@\" onClick=\"EmptyCart();\"><img src=\"@@source:js@@\" border=\"0\" ></a>";
