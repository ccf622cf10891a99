if (f && f.tOption00) f.tOption00.value = "$" +round(PageQuant * PageCost);
