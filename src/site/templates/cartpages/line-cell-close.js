   whattowrite += "</td>"
