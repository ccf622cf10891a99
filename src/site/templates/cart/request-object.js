function createRequestObject() {
query = String(this.location);
if (query.indexOf("?") < 1) { CreateForm(); return false; }
query = query.substring(query.indexOf("?") + 1);
if (query.length == 0) { CreateForm(); return false; }
keypairs = query.split("&");
numKP = keypairs.length;
for (i = 0; i < numKP; i++) {
keyName = keypairs[i].indexOf("=") < 0 ? "" : keypairs[i].substring(0, keypairs[i].indexOf("="));
if (keyName != "keywords") continue;
keyValue = keypairs[i].substring(keypairs[i].indexOf("=") + 1);
while (keyValue.indexOf("+") > -1) keyValue = keyValue.replace("+", " ");
// The form sends UTF-8; an address in another encoding is read the old way.
try { keyValue = decodeURIComponent(keyValue); } catch (e) { keyValue = unescape(keyValue); }
@@search:fragment@@}
}
