whattowrite += "<tr  class=\"COTotalLine\"  ><td colspan=\"@@span:jsnum@@\"> \&nbsp; </td>"
whattowrite += "<td>@@caption:js@@"
whattowrite += "<input name=\"total\""
whattowrite += "  type=hidden value=\""+round(Total)+"\"></td>";
whattowrite += "<td align=@@align:js@@ >@@dollars:js@@"+round(Total)+"</td></tr>"
  document.write(whattowrite); }


