   whattowrite += "<tr class=\"COEmptyCartLine\" ><td>"
