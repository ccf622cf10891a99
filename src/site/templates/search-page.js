FORM_DATA = createRequestObject();
// list.js and the keywords hold percent-encoded UTF-8; a text that is no
// such encoding is taken as it stands.
function searchDecode(text) {
try { return decodeURIComponent(String(text)); } catch (e) { return String(text); }
}
function CreateForm() {
document.write('<form name="searchengine">');
document.write('<center> Keywords:&nbsp;&nbsp;');
document.write('<input type="text" name="keywords" value="" maxlength="40">');
document.write('<input type="button" name="go" value="Click To Start Search" onClick="search(document.searchengine.keywords.value)"><br>');
document.write('</center></form>');
}
function search(NewWord) {
var skeyword = String(NewWord).toLowerCase();
var check = 1;
var pos, i, j, itemp;
while (true) {
if (skeyword.indexOf("+") < 0) { keywords[check] = skeyword; break; }
pos = skeyword.indexOf("+");
if (skeyword != "+") { keywords[check] = skeyword.substring(0, pos); check++; }
else { check--; break; }
skeyword = skeyword.substring(pos + 1);
if (skeyword.length == 0) { check--; break; }
}
keywords[0] = check;
for (i = 1; i <= keywords[0]; i++) {
for (j = 1; j <= title[0]; j++) {
if (searchDecode(desc[j]).toLowerCase().indexOf(keywords[i]) > -1) matched[j]++;
else if (searchDecode(title[j]).toLowerCase().indexOf(keywords[i]) > -1) matched[j]++;
}
}
for (i = 1; i <= title[0]; i++) {
if (matched[i] > 0) { found[0]++; found[found[0]] = i; }
}
for (i = 1; i < found[0]; i++) {
for (j = i + 1; j <= found[0]; j++) {
if (matched[found[i]] < matched[found[j]]) { temp = found[i]; found[i] = found[j]; found[j] = temp; }
}
}
document.write("<center> <h1>Search Results </h1></center>");
document.write("<hr>");
document.write('<input type="button" value="Start Another Search" onClick="document.location=\'@@again:js@@\'">&nbsp;&nbsp;');
if (@@orderPages:jsnum@@) document.write('<input type="button" value="@@orderCaption:js@@" onClick="document.location=\'@@orderPage:js@@\'">&nbsp;&nbsp;');
if (@@albumPages:jsnum@@) document.write('<input type="button" value="@@albumCaption:js@@" onClick="document.location=\'@@albumPage:js@@\'">');
document.write("<br>");
document.write(" The Keyword(s) you searched :: ".big());
for (i = 1; i <= keywords[0]; i++) document.write(cartAttr(keywords[i]).bold() + "   ");
document.write("<br>");
if (found[0] == 0) {
document.write("<hr>");
document.write("<b>No matches resulted in this search </b> <br>");
document.write("You may close the results and reduce the length/number  of the keywords  <br>");
} else {
document.write(" <hr> <b> The Results of the search are  : </b>  ");
document.write((found[0] + "  Entries found  ").italics());
document.write("<table border=1 width=100%>");
for (i = 1; i <= found[0]; i++) {
itemp = found[i];
document.write("<tr><td valign=top bgcolor=#9999ff>");
document.write("<h3>" + i + "</h3>");
document.write("<td valign=top>");
document.write(searchDecode(title[itemp]).bold() + "<br>&nbsp;&nbsp;");
document.write(searchDecode(desc[itemp]) + "<br>" + cartAttr(links[itemp]).link(links[itemp]) + "<br>");
temp = matched[itemp] / keywords[0] * 100;
document.write("<i> Matched  with keywords  :: " + temp + " %  </i>");
matched[itemp] = 0;
}
found[0] = 0;
document.write("</table>");
}
document.write("<hr>");
document.write('<form><center><input type="button" value="Start Another Search" onClick="document.location=\'@@again:js@@\'"></center></form>');
}
