title = new Object();
desc = new Object();
links= new Object();
matched= new Object();
keywords= new Object();
found= new Object();
var temp=0;
keywords[0]=0
found[0]=0
title[0]=@@count:jsnum@@


