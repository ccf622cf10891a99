   k2++;
   whattowrite1 += "<input type=\"hidden\" name=\"item_name_"+k2+"\" value=\""+cartAttr(Xname[i])+"\"/>";
   whattowrite1 += "<input type=\"hidden\" name=\"item_description_"+k2+"\" value=\""+cartAttr(sdesc[i])+"\"/>";
   whattowrite1 += "<input type=\"hidden\" name=\"item_quantity_"+k2+"\" value=\""+cartAttr(quant[i])+"\"/>";
   whattowrite1 += "<input type=\"hidden\" name=\"item_price_"+k2+"\" value=\""+cartAttr(cost[i])+"\"/>";
