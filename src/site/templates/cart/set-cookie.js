function setCookie(PageName,PageDesc,PageQuant,PageCost,PageShip@@commentsParameter:fragment@@) {  
var f = document.form;
@@pulldownTotal:fragment@@  PageQuant = cartQuantity(PageQuant);
  found = 0;
  for (var i = 0; i < Xname.length; i++) {
  if (Xname[i] == PageName) {
@@updates:fragment@@{ found=1;break;}}}
  if (found == 0){ var n = Xname.length; Xname[n] = PageName; sdesc[n] = PageDesc; quant[n] = PageQuant; cost[n] = PageCost; ship[n] = PageShip;@@commentsLine:fragment@@}
  Calculate();
var value = "";
@@write:fragment@@  if (!written && found == 0) { Xname.length = n; sdesc.length = n; quant.length = n; cost.length = n; ship.length = n; if (comments.length > n) comments.length = n; Calculate(); }
}
