j = j + 1;
}
if (f) {
for (var e = 0; e < f.elements.length; e++) {
if (f.elements[e].type == "text" && f.elements[e].name.indexOf("tOption") >= 0) f.elements[e].value = "@@zeroAmount:js@@";
}
}
for (var i = 0; i < Xname.length; i++) {
