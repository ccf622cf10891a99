\" onClick=\"EmptyCart();\"><img src=\"@@source:js@@\" border=\"0\" ></a>";
