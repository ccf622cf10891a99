function setCookie(PageName,PageDesc,PageQuant,PageCost,PageShip@@commentsParameter:fragment@@) {  
var f = document.form;
  // The shopper's one change goes into the cart as it is now, not as this
  // page last read it; the page's own button passes the line's text
  // escaped, and the cart keeps it as every page reads it.
  cartRead();
  PageDesc = unescape(PageDesc);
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
