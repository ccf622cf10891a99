   k++;
   } 
} 
   i = i-1; 
  if (i<0){i=0;}
 whattowrite += "<input name=\"orderedtotal\""
 whattowrite +="  type=hidden value=\""+i+"\">";
